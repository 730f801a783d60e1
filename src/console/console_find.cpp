/*
 * Steps through case-insensitive matches in the console's plain text, selecting each one and
 * remembering where it ended. Opening the search holds the console, so the text stays put between
 * steps; closing releases it.
 */
#include "console/console_find.h"

#include "console/console_pipeline.h"

ConsoleFind::ConsoleFind(ConsolePipeline& console, QObject* parent)
    : QObject(parent), m_console(console) {}

bool ConsoleFind::findMode() const {
    return m_console.FindMode;
}

void ConsoleFind::dlg_FindShow() {
    m_console.FindMode = true;
    m_console.setPaused(true);
    FindPosition = 0;
}

void ConsoleFind::dlg_FindFind() {
    // An empty text would match everywhere; the dialog offers no search then.
    if (m_findText.isEmpty()) {
        return;
    }
    if (findFrom(FindPosition)) {
        return;
    }
    if (FindPosition != 0) {
        // Wrap around silently.
        FindPosition = 0;
        findFrom(0);
    }
}

bool ConsoleFind::findFrom(qsizetype from) {
    ConsoleView& view = m_console.view();
    // The console may have been cleared since the last match.
    if (from > view.characterCount()) {
        // Reported as no match, so dlg_FindFind starts over from 0.
        return false;
    }
    const qsizetype found = view.find(m_findText, from, Qt::CaseInsensitive);
    if (found < 0) {
        return false;
    }
    m_console.host().focusConsole();
    view.selectRange(found, m_findText.size());
    // Continues behind the match: 3 characters found at 10 make the next search start at 13, so
    // overlapping matches are skipped.
    FindPosition = found + m_findText.size();
    return true;
}

void ConsoleFind::dlg_FindClose() {
    if (!m_console.FindMode) {
        return;
    }
    // Cleared before the release, so the replayed lines are written with find mode already off.
    m_console.FindMode = false;
    m_console.setPaused(false);
    m_console.view().collapseSelection();
    m_console.host().focusInputBox();
}

bool ConsoleFind::redit_ConsoleKeyDown(int key) {
    if (!m_console.FindMode) {
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
        dlg_FindFind();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Only a request; find mode stays on until dlg_FindClose is called.
        emit closeRequested();
        return true;
    }
    return false;
}
