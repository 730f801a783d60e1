// The command input box: sending typed lines, their history, command completion, the keys the
// main window handles for them, and switching raw telnet mode.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CommandRights;
class ConsolePipeline;
class LineSender;
class Settings;

// What the logic needs of the input box and of the completion list above it.
class CommandInputBox {
public:
    virtual ~CommandInputBox() = default;
    virtual QString text() const = 0;
    // Replaces the text; the logic runs its own change pass afterwards, so an implementation
    // must not report this change back.
    virtual void setText(const QString& text) = 0;
    virtual void moveCursorToEnd() = 0;
    virtual bool hasFocus() const = 0;
    virtual void setFocus() = 0;
    // The completion list: shown above the box with `items`, `selected` highlighted.
    virtual void showCompletions(const QStringList& items, int selected) = 0;
    virtual void selectCompletion(int row) = 0;
    virtual void hideCompletions() = 0;
};

class CommandInput : public QObject {
    Q_OBJECT
public:
    static QString telnetOnHint();   // shown while the mode is off
    static QString telnetOffHint();  // shown while the mode is on

    CommandInput(CommandInputBox& box, ConsolePipeline& console, LineSender& sender,
                 bool& userDisconnect, const CommandRights& rights, const Settings& settings,
                 QObject* parent = nullptr);

    // Enter in the input box: sends the text when connected. True: the key was used.
    bool txt_SendKeyDown(int key);
    // Every change of the box's text by the user (programmatic changes run it themselves).
    void txt_SendChange();
    // The main window's first look at a key (Up, Down, Escape, Enter); true when handled.
    bool FormShortCut(int key);
    // The raw telnet mode image: toggles the mode, clears the console, changes the hint.
    void img_TelnetModeClick();
    // The user picked a row of the completion list with the mouse.
    void selectCompletion(int row);

    const QString& telnetHint() const { return m_telnetHint; }
    bool completionVisible() const { return m_completionVisible; }
    const QStringList& completions() const { return m_completions; }
    int completionRow() const { return m_completionRow; }

    // Sent lines, oldest first (passwords masked); never trimmed.
    QStringList CommandHistory;
    // The entry Up shows next; -1 while the history is empty.
    int HistoryIndex = -1;
    // The text's length when the last completion pass ended: shorter means the user deleted.
    qsizetype LastInputLength = 0;

signals:
    void telnetHintChanged(const QString& hint);

private:
    void setBoxText(const QString& text);
    void hideCompletions();

    CommandInputBox& m_box;
    ConsolePipeline& m_console;
    LineSender& m_sender;
    bool& m_userDisconnect;
    const CommandRights& m_rights;
    const Settings& m_settings;
    QString m_telnetHint;
    QStringList m_completions;
    int m_completionRow = -1;
    bool m_completionVisible = false;
};
