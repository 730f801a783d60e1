// One secret in the desktop's keyring (Secret Service: GNOME Keyring, KWallet), asked for
// without waiting: a keyring may need the user to unlock it, which can take any time or never.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

// Every call answers later, through its callback, or never (a keyring that hangs). An answer
// that comes after the store is gone is dropped; a request in flight is never cut short, as
// the keyring's side may still hold it.
class SecretStore : public QObject {
    Q_OBJECT
public:
    enum class Result { Ok, NotFound, Unavailable };
    // `error` explains NotFound and Unavailable; it never holds the secret.
    using ReadDone = std::function<void(Result, const QByteArray& secret, const QString& error)>;
    using Done = std::function<void(Result, const QString& error)>;

    using QObject::QObject;
    virtual void read(ReadDone done) = 0;
    virtual void write(const QByteArray& secret, Done done) = 0;
    virtual void remove(Done done) = 0;
};

// The store of the running desktop, through QtKeychain. The entry's name carries the key
// file's path, so separate configurations keep separate keys.
class DesktopSecretStore : public SecretStore {
    Q_OBJECT
public:
    explicit DesktopSecretStore(const QString& keyPath, QObject* parent = nullptr);
    void read(ReadDone done) override;
    void write(const QByteArray& secret, Done done) override;
    void remove(Done done) override;

    static QString serviceName();
    // The desktop's store, or null when ZARNIKCC_NO_KEYRING says the keyring is not to be used.
    static SecretStore* forDesktop(const QString& keyPath);

private:
    QString m_entry;
};
