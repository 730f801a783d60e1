// The logged-in user's commands and rights from the command-list answer, and the tests every
// command sender uses.
#pragma once

#include <QString>
#include <QStringList>

class CommandRights {
public:
    // Reads the collected answer (each line's text followed by a TAB). An empty text leaves both
    // lists as they are. Commands are sorted afterwards.
    void ParseCommandList(const QString& commandListText);

    bool HasCommand(const QString& name) const;
    bool HasRight(const QString& name) const;
    // "/!" runs game commands silently and needs the right for it.
    QString GameCommandPrefix() const;

    void clear();

    // What "Command list" prints: the commands between two marker lines, or the notice that a
    // connection is needed.
    QStringList commandListLines(bool connected) const;

    const QStringList& Commands() const { return m_commands; }
    const QStringList& Rights() const { return m_rights; }

private:
    QStringList m_commands;
    QStringList m_rights;
};
