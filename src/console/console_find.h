// Searching the console: the find dialog's logic (hold while open, wrap-around, keys in the
// console, replay on close).
#pragma once

#include <QObject>
#include <QString>

class ConsolePipeline;

class ConsoleFind : public QObject {
    Q_OBJECT
public:
    explicit ConsoleFind(ConsolePipeline& console, QObject* parent = nullptr);

    // The dialog was shown: find mode on, the console held, search from the start.
    void dlg_FindShow();
    // Find Next with the current search text.
    void dlg_FindFind();
    // The dialog closed: find mode off, held lines replayed, caret to the end, input focused.
    void dlg_FindClose();
    // Keys in the console: in find mode Enter and F3 find the next match and Escape closes the
    // dialog. True when the key was used.
    bool redit_ConsoleKeyDown(int key);

    void setFindText(const QString& text) { m_findText = text; }
    const QString& findText() const { return m_findText; }
    bool findMode() const;

    // Where the next search starts, in the console's plain text.
    qsizetype FindPosition = 0;

signals:
    // Escape in the console: the dialog should close (and then report dlg_FindClose).
    void closeRequested();

private:
    bool findFrom(qsizetype from);

    ConsolePipeline& m_console;
    QString m_findText;
};
