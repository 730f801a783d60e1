// Protection of saved server passwords: libsodium secretbox with a random per-user key file.
#pragma once

#include <QByteArray>
#include <QString>

// Stored form: "enc1:" + base64(nonce || ciphertext). A value without the marker is a password
// written in the clear by an older file; it is returned as it stands. The empty password is
// stored as the empty text: it hides nothing and needs no key file.
class PasswordVault {
public:
    struct Protected {
        bool ok = false;
        QString stored;
        QString error;
    };
    struct Unprotected {
        bool ok = false;
        QString password;  // empty when !ok
        QString error;     // never holds the password or the stored value
        bool wasClearText = false;
    };

    static constexpr const char* kMarker = "enc1:";

    // The key file in the per-user configuration folder.
    static QString defaultKeyPath();

    explicit PasswordVault(QString keyPath = defaultKeyPath());

    const QString& keyPath() const { return keyPath_; }

    // Creates the key file (mode 0600, folders included) on first use.
    Protected protect(const QString& clear);
    // Never creates a key file: a missing one cannot decrypt anything saved before.
    Unprotected unprotect(const QString& stored) const;

    static bool isProtected(const QString& stored);

private:
    // The 32-byte key; empty with `error` set when it cannot be had.
    QByteArray readKey(QString* error) const;
    QByteArray createKey(QString* error);

    QString keyPath_;
};
