// Protection of saved server passwords: libsodium secretbox with a random per-user key, kept in
// a key file or, when the user chose it, handed over from the desktop's keyring.
#pragma once

#include <QByteArray>
#include <QList>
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
        // No key was at hand to try (none yet, or it lives in a keyring that has not given it).
        bool noKey = false;
    };

    // Where the key lives. In the keyring no key file is ever made; the key comes from
    // setMemoryKeys once the keyring gives it.
    enum class KeyHome { File, Keyring };

    static constexpr const char* kMarker = "enc1:";

    // The key file in the per-user configuration folder.
    static QString defaultKeyPath();

    static constexpr qsizetype kKeySize = 32;

    explicit PasswordVault(QString keyPath = defaultKeyPath());
    ~PasswordVault();
    PasswordVault(const PasswordVault&) = delete;
    PasswordVault& operator=(const PasswordVault&) = delete;

    const QString& keyPath() const { return keyPath_; }
    KeyHome keyHome() const { return keyHome_; }
    void setKeyHome(KeyHome home) { keyHome_ = home; }

    // Keys held in memory (from the desktop's keyring). The first protects from then on and no
    // key file is made; unprotecting tries each of them, then the key file if there is one.
    void setMemoryKeys(const QList<QByteArray>& keys);
    bool hasMemoryKey() const { return !memoryKeys_.isEmpty(); }
    // A fresh random key, for a keyring that has none yet.
    static QByteArray newKey();
    // The key file's key; empty with `error` set when there is none or it cannot be read.
    QByteArray readKeyFile(QString* error) const { return readKey(error); }
    // Overwrites the key file with zeros and removes it, once its key lives in the keyring.
    bool removeKeyFile();
    // Writes `key` as a new key file (mode 0600, folders included); never replaces one.
    bool writeKeyFile(const QByteArray& key, QString* error);
    // The first memory key (empty when there is none).
    QByteArray memoryKey() const { return memoryKeys_.value(0); }

    // With the key in a file, creates the key file on first use unless `mayCreateKey` is false:
    // a new key while sealed values exist that no key at hand opens would leave them sealed
    // for good once it is the only key.
    Protected protect(const QString& clear, bool mayCreateKey = true);
    // Never creates a key file: a missing one cannot decrypt anything saved before.
    Unprotected unprotect(const QString& stored) const;

    static bool isProtected(const QString& stored);

private:
    // The 32-byte key; empty with `error` set when it cannot be had.
    QByteArray readKey(QString* error) const;
    QByteArray createKey(QString* error);
    bool writeNewKeyFile(const QByteArray& key, QString* error);

    QString keyPath_;
    KeyHome keyHome_ = KeyHome::File;
    QList<QByteArray> memoryKeys_;
};
