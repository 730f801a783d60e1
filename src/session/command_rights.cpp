/*
 * Splits the text of a command-list answer into commands and rights and answers questions about
 * both, ignoring case. The tests search the lists as they stand, so after clear(), or before a
 * list has been parsed, they say no and the game prefix is the plain "!".
 */
#include "session/command_rights.h"

#include <algorithm>

namespace {

bool containsEntry(const QStringList& list, const QString& name) {
    return std::any_of(list.cbegin(), list.cend(), [&](const QString& entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

void CommandRights::ParseCommandList(const QString& commandListText) {
    if (commandListText.isEmpty()) {
        return;
    }
    m_commands.clear();
    QString token;
    bool isCommand = false;
    // Runs at each separator. Between two separators in a row the token is empty and isCommand is
    // false, so nothing is added.
    auto endToken = [&] {
        if (isCommand && !containsEntry(m_commands, token)) {
            m_commands.append(token);
        }
        const qsizetype right = token.indexOf(QLatin1String("right:"));
        if (right >= 0) {
            m_rights.append(token.mid(6));
        }
        token.clear();
        isCommand = false;
    };
    for (const QChar c : commandListText) {
        switch (c.unicode()) {
            case '!':
            case '/':
                // A mark anywhere in the token makes it a command and stays in the stored name, so
                // HasCommand needs the name with its mark. "!kick !KICK /ban" leaves "!kick" and
                // "/ban".
                isCommand = true;
                token.append(c);
                break;
            case ' ':
            case '\t':
            case '\r':
            case '\n':
                endToken();
                break;
            default:
                token.append(c);
        }
    }
    // Text collected by the dispatcher ends in a TAB; this catches the last token of text that
    // does not.
    if (!token.isEmpty()) {
        endToken();
    }
    std::stable_sort(m_commands.begin(), m_commands.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

bool CommandRights::HasCommand(const QString& name) const {
    return containsEntry(m_commands, name);
}

bool CommandRights::HasRight(const QString& name) const {
    return containsEntry(m_rights, name);
}

QString CommandRights::GameCommandPrefix() const {
    return HasRight(QStringLiteral("silentcommands")) ? QStringLiteral("/!") : QStringLiteral("!");
}

void CommandRights::clear() {
    m_commands.clear();
    m_rights.clear();
}

QStringList CommandRights::commandListLines(bool connected) const {
    if (!connected) {
        return {QStringLiteral("You must be connected to a server to view the command list!")};
    }
    QStringList lines{QStringLiteral("---Begin of command list---")};
    lines += m_commands;
    lines << QStringLiteral("----End of command list----");
    return lines;
}
