// TCP user accounts of the simulated add-on: the live store and its file format.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace addonsim {

struct Account {
    QByteArray name;
    QByteArray password;
    int level = 0;
    QList<QByteArray> commands;  // each beginning with "!" or "/", lower case
    QList<QByteArray> rights;    // without the "right:" prefix

    bool hasCommand(const QByteArray& command) const;
    bool hasRight(const QByteArray& right) const;
};

class AccountStore {
public:
    static constexpr int kMinLevel = 0;
    static constexpr int kMaxLevel = 5;

    // Commands and rights of an account made by /useradd or changed by
    // /userlevel: level 5 full, 3-4 moderator, 0-2 basic.
    static Account fromTemplate(const QByteArray& name, const QByteArray& password, int level);
    static QList<QByteArray> fullCommands();
    static QList<QByteArray> modCommands();
    static QList<QByteArray> basicCommands();
    static bool validName(const QByteArray& name);
    static bool validPassword(const QByteArray& password);

    // "admin"/"admin" (full administrator) and "mod"/"mod" (restricted).
    void setDefaults();
    // Replaces the store with the file's accounts; on error the store is
    // unchanged and error names the line.
    bool loadFile(const QString& path, QString* error);

    const Account* find(const QByteArray& name) const;
    bool add(const Account& account);
    bool remove(const QByteArray& name);
    bool setLevel(const QByteArray& name, int level);
    bool setPassword(const QByteArray& name, const QByteArray& password);
    const QList<Account>& accounts() const { return accounts_; }

private:
    qsizetype indexOf(const QByteArray& name) const;
    QList<Account> accounts_;
};

}  // namespace addonsim
