// The password key in the desktop's keyring (Secret Service: GNOME Keyring, KWallet) where one
// runs: found there, moved there from the key file once, or made there; otherwise the key file.
#pragma once

#include <QByteArray>
#include <QString>

class PasswordVault;

// One secret in the keyring. Calls may wait (a keyring may ask the user to unlock it): they are
// made once at start, before any connection is open.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Unavailable };
    virtual ~SecretStore() = default;
    virtual Result read(QByteArray* secret, QString* error) = 0;
    virtual Result write(const QByteArray& secret, QString* error) = 0;
};

struct KeyringOutcome {
    enum class Kind {
        FileOnly,          // no keyring: the key file as before
        FromKeyring,       // the keyring held the key
        MovedIntoKeyring,  // the key file's key went into the keyring; the file is gone
        CreatedInKeyring,  // a new key, made in the keyring
    };
    Kind kind = Kind::FileOnly;
    // Why the keyring is not used, or what went wrong on the way; never holds a key.
    QString problem;
};

// Gives the vault its key from the keyring, moving an existing key file's key there once.
// Stored passwords keep working whichever way it goes: a key file that cannot be moved stays.
KeyringOutcome attachKeyring(PasswordVault& vault, SecretStore& store);

// The store of the running desktop, through QtKeychain; each call waits at most `timeoutMs`.
// The entry's name carries the key file's path, so separate configurations keep separate keys.
class DesktopSecretStore : public SecretStore {
public:
    DesktopSecretStore(const QString& keyPath, int timeoutMs);
    Result read(QByteArray* secret, QString* error) override;
    Result write(const QByteArray& secret, QString* error) override;

    static QString serviceName();

private:
    QString m_entry;
    int m_timeoutMs;
};
