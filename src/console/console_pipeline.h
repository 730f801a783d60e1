// The console pipeline: every console line is held, classified, notified, stamped, drawn,
// logged and sounded here, in that order; plus pause/replay, clearing, look and mouse handling.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "console/classify.h"
#include "console/console_view.h"
#include "settings/settings.h"

// What the pipeline needs of the program around the console.
class ConsoleHost : public ChatRouting {
public:
    // The notification check; given the line without timestamp and the line as it was received.
    virtual void NotifyConsoleLine(const QString& line, const QString& received) = 0;
    // One shown line for the open log file, if any.
    virtual void WriteLogLine(const QString& line) = 0;
    virtual void focusInputBox() = 0;
    virtual void focusConsole() = 0;
    // A stored colour as drawn; system colours (top bit set) come from the desktop.
    virtual QRgb resolveColor(ColorRef color) const = 0;
    // The console's popup menu ("Save to file", "Find") at a screen position.
    virtual void popupConsoleMenu(const QPoint& globalPos) = 0;
};

// A stored colour as RGB: red in the low byte; system colours become `systemText`.
QRgb ColorRefToRgb(ColorRef color, QRgb systemText);

class ConsolePipeline : public QObject {
    Q_OBJECT
public:
    static constexpr QRgb kTelnetText = 0xFFC0C0C0;  // silver
    static constexpr QRgb kTelnetBackground = 0xFF000000;

    ConsolePipeline(Settings& settings, ConsoleView& view, ConsoleHost& host,
                    QObject* parent = nullptr);

    // The only way into the console. `line` has no line break of its own.
    void WriteConsoleLine(const QString& line);

    // "Pause update". Unchecking replays every held line through WriteConsoleLine, in order.
    bool paused() const { return m_paused; }
    void setPaused(bool on);

    // The "Clear console" image; held lines stay held.
    void ClearConsole();
    // A new connection: cleared, fresh, scroll range back to 0..100.
    void ClearForNewConnection();
    // Font, colours and background at every settings load; in raw telnet mode the telnet look.
    void ApplyLook();

    // Console mouse and selection. The view reports a selection once it is made (at the mouse
    // release), not at every step of a drag.
    void redit_ConsoleSelectionChange();
    void redit_ConsoleMouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void redit_ConsoleMouseUp(Qt::MouseButton button);

    // The line just drawn, when `line` is it (the same string): its kind and its text after the
    // headline without colour codes, as drawn. False for any other line (held, replayed, telnet
    // mode, a headline that does not open the line): then the caller looks for itself. Lets
    // whoever takes the received line next (automation) skip classifying and stripping again.
    bool lastDrawn(const QString& line, ConsoleKind* kind, QStringView* plainBody) const;

    // Milliseconds since the epoch for the timestamps; tests pin the clock.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    ConsoleView& view() { return m_view; }
    ConsoleHost& host() { return m_host; }
    Settings& settings() { return m_settings; }

    QStringList PausedLines;
    bool TelnetMode = false;
    bool ConsoleFresh = true;
    // Set by the find tool while its dialog is shown: the console then keeps its selection.
    bool FindMode = false;

signals:
    void pausedChanged(bool paused);

private:
    const QString& timestampAt(qint64 msecs);
    void draw(const ConsoleLine& line);

    Settings& m_settings;
    ConsoleView& m_view;
    ConsoleHost& m_host;
    std::function<qint64()> m_clock;
    bool m_paused = false;
    bool m_inSelectionChange = false;

    qint64 m_stampSecond;
    QString m_stamp;
    ConsoleLine m_line;  // reused so a line costs no fresh run list
    struct Drawn {
        QString received;
        ConsoleKind kind = ConsoleKind::Ordinary;
        QString plain;  // as logged: the timestamp, then the shown text without codes
        qsizetype bodyStart = 0;
    };
    Drawn m_drawn;
    QString m_lookFont;
    int m_lookSize = 8;
};
