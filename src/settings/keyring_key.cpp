#include "settings/keyring_key.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "settings/password_vault.h"

namespace {

// Runs a keychain job to its end or the time limit, without a window to answer to yet.
bool runJob(QKeychain::Job& job, int timeoutMs) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return finished;
}

SecretStore::Result resultOf(const QKeychain::Job& job, QString* error) {
    switch (job.error()) {
        case QKeychain::NoError:
            return SecretStore::Result::Ok;
        case QKeychain::EntryNotFound:
            return SecretStore::Result::NotFound;
        default:
            *error = job.errorString();
            return SecretStore::Result::Unavailable;
    }
}

}  // namespace

KeyringOutcome attachKeyring(PasswordVault& vault, SecretStore& store) {
    KeyringOutcome outcome;
    QByteArray key;
    QString error;
    switch (store.read(&key, &error)) {
        case SecretStore::Result::Unavailable:
            outcome.problem = error;
            return outcome;
        case SecretStore::Result::Ok:
            if (key.size() != PasswordVault::kKeySize) {
                // Never overwrite what is there: passwords saved with it would be lost for good.
                outcome.problem = QCoreApplication::translate(
                    "PasswordVault", "the keyring's password key is damaged");
                return outcome;
            }
            vault.setMemoryKeys({key});
            outcome.kind = KeyringOutcome::Kind::FromKeyring;
            {
                // Left behind by a move that could not remove the file: the same key is safe to
                // drop; another one stays, as passwords may have been saved with it.
                QString fileError;
                const QByteArray fileKey = vault.readKeyFile(&fileError);
                if (!fileKey.isEmpty() && fileKey == key) {
                    vault.removeKeyFile();
                }
            }
            return outcome;
        case SecretStore::Result::NotFound:
            break;
    }

    QString fileError;
    key = vault.readKeyFile(&fileError);
    const bool fromFile = !key.isEmpty();
    if (!fromFile) {
        if (QFileInfo::exists(vault.keyPath())) {
            // A key file that cannot be read is not replaced: it may come back readable.
            outcome.problem = fileError;
            return outcome;
        }
        key = PasswordVault::newKey();
    }
    if (store.write(key, &error) != SecretStore::Result::Ok) {
        outcome.problem = error;
        return outcome;
    }
    // Read back before the file goes: a keyring that accepts and forgets would lose the key.
    QByteArray check;
    if (store.read(&check, &error) != SecretStore::Result::Ok || check != key) {
        outcome.problem = QCoreApplication::translate("PasswordVault",
                                                      "the keyring did not keep the password key");
        return outcome;
    }
    vault.setMemoryKeys({key});
    if (fromFile) {
        outcome.kind = KeyringOutcome::Kind::MovedIntoKeyring;
        if (!vault.removeKeyFile()) {
            outcome.problem = QCoreApplication::translate("PasswordVault",
                                                          "the old key file could not be removed");
        }
    } else {
        outcome.kind = KeyringOutcome::Kind::CreatedInKeyring;
    }
    return outcome;
}

DesktopSecretStore::DesktopSecretStore(const QString& keyPath, int timeoutMs)
    : m_entry(QStringLiteral("password key ") + keyPath), m_timeoutMs(timeoutMs) {}

QString DesktopSecretStore::serviceName() {
    return QStringLiteral("ZarnikCC");
}

SecretStore::Result DesktopSecretStore::read(QByteArray* secret, QString* error) {
    QKeychain::ReadPasswordJob job(serviceName());
    job.setAutoDelete(false);
    job.setKey(m_entry);
    if (!runJob(job, m_timeoutMs)) {
        *error = QCoreApplication::translate("PasswordVault", "the keyring did not answer");
        return Result::Unavailable;
    }
    const Result result = resultOf(job, error);
    if (result == Result::Ok) {
        *secret = job.binaryData();
    }
    return result;
}

SecretStore::Result DesktopSecretStore::write(const QByteArray& secret, QString* error) {
    QKeychain::WritePasswordJob job(serviceName());
    job.setAutoDelete(false);
    job.setKey(m_entry);
    job.setBinaryData(secret);
    if (!runJob(job, m_timeoutMs)) {
        *error = QCoreApplication::translate("PasswordVault", "the keyring did not answer");
        return Result::Unavailable;
    }
    return resultOf(job, error);
}
