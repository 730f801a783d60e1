/*
 * Keeps user accounts in memory: name, password, level, and the commands and rights each user has.
 * A template chosen by level fills in commands and rights, which entries in an account file can
 * replace. Loading a file or the defaults swaps the whole list, while the other changes touch one
 * account, looked up by name without regard to letter case. Pointers handed out by find() point
 * into that list, so they hold only until it is next changed. Nothing is written back to the file.
 */
#include "accounts.h"

#include <QFile>

#include "wire.h"

namespace addonsim {

namespace {

// Compares whole entries without regard to letter case.
bool containsCi(const QList<QByteArray>& list, const QByteArray& entry) {
    const QByteArray lower = entry.toLower();
    for (const QByteArray& item : list) {
        if (item.toLower() == lower) {
            return true;
        }
    }
    return false;
}

// Keeps the order and the spelling of the first occurrence. The list is searched again for each
// item, so duplicates within the added entries are dropped too.
void appendUnique(QList<QByteArray>& list, const QList<QByteArray>& more) {
    for (const QByteArray& item : more) {
        if (!containsCi(list, item)) {
            list.append(item);
        }
    }
}

QList<QByteArray> fullRights() {
    return {"silentcommands", "etconsole_log"};
}

}  // namespace

// The leading character is part of the name: "!unban" and "/unban" are two different commands.
bool Account::hasCommand(const QByteArray& command) const {
    return containsCi(commands, command);
}

// Takes the bare name, "silentcommands", without the "right:" prefix used in the account file.
bool Account::hasRight(const QByteArray& right) const {
    return containsCi(rights, right);
}

QList<QByteArray> AccountStore::fullCommands() {
    return {"!kick",
            "!ban",
            "!bani",
            "!setlevel",
            "!putaxis",
            "!putallies",
            "!putspec",
            "!warn",
            "!dewarn",
            "!mute",
            "!pmute",
            "!unmute",
            "!makereferee",
            "!removereferee",
            "!lock",
            "!unlock",
            "!swap_teams",
            "!map_restart",
            "!pause",
            "!unpause",
            "!shuffle",
            "!shuffle_norestart",
            "!gametype",
            "!devmap",
            "!campaign",
            "!map",
            "!rcon",
            "!cc_maps",
            "!listcampaigns",
            "!qsay",
            "!chat",
            "!say",
            "!unban",
            "/disconnect",
            "/bc",
            "/userlist",
            "/useradd",
            "/userdel",
            "/userlevel",
            "/userpassword",
            "/banlist",
            "/playerstats",
            "/serverinfo",
            "/who",
            "/listplayers",
            "/listcmds",
            "/unban"};
}

// All of these are in fullCommands() too, so "@full @mod" in an account file gives no more than
// "@full".
QList<QByteArray> AccountStore::modCommands() {
    return {"!kick",      "!warn",    "!dewarn", "!mute",        "!unmute",      "!putaxis",
            "!putallies", "!putspec", "!lock",   "!unlock",      "!map_restart", "!say",
            "!chat",      "/bc",      "/who",    "/listplayers", "/listcmds",    "/serverinfo"};
}

// Contained in both larger lists, so a higher level never loses one of these.
QList<QByteArray> AccountStore::basicCommands() {
    return {"/bc", "/who", "/listplayers", "/listcmds", "/serverinfo"};
}

// Levels from 5 up get all commands and the rights, 3 and 4 the moderator commands, and lower ones
// the basic commands. Below 5 the rights stay empty. The level is stored as given, without a range
// check.
Account AccountStore::fromTemplate(const QByteArray& name, const QByteArray& password, int level) {
    Account a;
    a.name = name;
    a.password = password;
    a.level = level;
    if (level >= 5) {
        a.commands = fullCommands();
        a.rights = fullRights();
    } else if (level >= 3) {
        a.commands = modCommands();
    } else {
        a.commands = basicCommands();
    }
    return a;
}

// Allows 1 to 32 characters. Blanks are excluded, so a name is always one word of a line in the
// account file, and "#" is too, so a name cannot turn its line into a comment.
bool AccountStore::validName(const QByteArray& name) {
    if (name.isEmpty() || name.size() > 32) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool AccountStore::validPassword(const QByteArray& password) {
    if (password.isEmpty() || password.size() > 128) {
        return false;
    }
    // The cast matters where char is signed: a byte such as 0xE4 would be negative there, count as
    // less than 0x20 and be refused as a control character.
    for (const char c : password) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// Replaces the whole list, including accounts added since.
void AccountStore::setDefaults() {
    accounts_ = {fromTemplate("admin", "admin", 5), fromTemplate("mod", "mod", 3)};
}

// Reads into a separate list and assigns it only at the very end, so a failure on any line leaves
// the current accounts as they were. The error text is written only on failure, and the pointer
// must not be null.
bool AccountStore::loadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QList<Account> loaded;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        QByteArray line = file.readLine(4096).trimmed();
        // Returns false so that callers can report and leave in one statement. It captures by
        // reference, and lineNo also counts blank and comment lines, so the number matches what an
        // editor shows.
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return false;
        };
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        line.replace('\t', ' ');
        // Runs of blanks become one before the split. Without that, "ann  pw 3" would yield an
        // empty second word, which would be taken for the password.
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 3) {
            return fail(QStringLiteral("expected: name password level [entries...]"));
        }
        int level = 0;
        if (!validName(words[0])) {
            return fail(QStringLiteral("bad user name (letters, digits, _ - . only)"));
        }
        if (!validPassword(words[1])) {
            return fail(QStringLiteral("bad password"));
        }
        // The range is tested only after parseInt() has succeeded, because level holds no value
        // from the file before that.
        if (!parseInt(words[2], &level) || level < kMinLevel || level > kMaxLevel) {
            return fail(QStringLiteral("level must be %1 to %2").arg(kMinLevel).arg(kMaxLevel));
        }
        // Names differing only in letter case count as duplicates: indexOf() would find just the
        // first of them, leaving the second unreachable.
        for (const Account& other : loaded) {
            if (other.name.toLower() == words[0].toLower()) {
                return fail(QStringLiteral("duplicate user"));
            }
        }
        Account a = fromTemplate(words[0], words[1], level);
        // Entries replace the template rather than add to it, while the level stays. For example,
        // "ann pw 5 /who" gives a level 5 account with /who as its only command and no rights.
        if (words.size() > 3) {
            a.commands.clear();
            a.rights.clear();
            for (qsizetype i = 3; i < words.size(); ++i) {
                const QByteArray& w = words[i];
                // Groups and single entries add up in any order: "@basic !kick" gives the basic
                // commands plus !kick.
                if (w == "@full") {
                    appendUnique(a.commands, fullCommands());
                    appendUnique(a.rights, fullRights());
                } else if (w == "@mod") {
                    appendUnique(a.commands, modCommands());
                } else if (w == "@basic") {
                    appendUnique(a.commands, basicCommands());
                } else if (w.startsWith("right:") && w.size() > 6) {
                    // "right:" is six characters long, so mid(6) is the name alone. A bare
                    // "right:" fails the size test and ends up as an unknown entry.
                    appendUnique(a.rights, {w.mid(6)});
                } else if ((w.startsWith('!') || w.startsWith('/')) && w.size() > 1) {
                    // Stored in lower case like the built-in lists. A lone "!" or "/" is refused
                    // as unknown.
                    appendUnique(a.commands, {w.toLower()});
                } else {
                    return fail(QStringLiteral("unknown entry '%1'").arg(QString::fromLatin1(w)));
                }
            }
        }
        loaded.append(a);
    }
    // A file with nothing but comments is an error, so it cannot replace the accounts with an
    // empty list.
    if (loaded.isEmpty()) {
        *error = QStringLiteral("%1: no accounts").arg(path);
        return false;
    }
    accounts_ = loaded;
    return true;
}

// Returns -1 for an unknown name; the methods below test for that before they use the index.
qsizetype AccountStore::indexOf(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (qsizetype i = 0; i < accounts_.size(); ++i) {
        if (accounts_[i].name.toLower() == lower) {
            return i;
        }
    }
    return -1;
}

// The pointer is null for an unknown name. Do not keep it across add(), remove() or a reload,
// which may move or free the entry.
const Account* AccountStore::find(const QByteArray& name) const {
    const qsizetype i = indexOf(name);
    return i < 0 ? nullptr : &accounts_[i];
}

// Refuses a name already taken in any letter case. The form of the name and password is not
// checked here.
bool AccountStore::add(const Account& account) {
    if (indexOf(account.name) >= 0) {
        return false;
    }
    accounts_.append(account);
    return true;
}

bool AccountStore::remove(const QByteArray& name) {
    const qsizetype i = indexOf(name);
    if (i < 0) {
        return false;
    }
    accounts_.removeAt(i);
    return true;
}

bool AccountStore::setLevel(const QByteArray& name, int level) {
    const qsizetype i = indexOf(name);
    if (i < 0) {
        return false;
    }
    Account& a = accounts_[i];
    // Rebuilds the account from the template, so entries set in the file are lost: a level 5
    // account put on 3 has the moderator commands and no rights. The new account is complete
    // before it is assigned, so passing the old one's own name and password is fine.
    a = fromTemplate(a.name, a.password, level);
    return true;
}

// Changes only the password; level, commands and rights stay. The new one is stored without a call
// to validPassword().
bool AccountStore::setPassword(const QByteArray& name, const QByteArray& password) {
    const qsizetype i = indexOf(name);
    if (i < 0) {
        return false;
    }
    accounts_[i].password = password;
    return true;
}

}  // namespace addonsim
