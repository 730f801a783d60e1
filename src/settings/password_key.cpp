/*
 * Decides whether the password key lives in a file or in the desktop's keyring, fetches it at
 * start and moves it between the two on request. For a keyring home, start() sends a read whose
 * answer arrives later in takeKeyringAnswer(). A move runs at once or waits for that answer; when
 * it succeeds it has checked the new copy, written the INI record and switched the vault, in that
 * order, before it lets go of the old copy. Generation counters tell late answers from current
 * ones, and two timers limit the waiting.
 */
#include "settings/password_key.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <utility>

#include "settings/ini_file.h"
#include "settings/keyring_key.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kServers = QStringLiteral("Servers");
// Both words are written to the INI file and compared with the lower-cased record, so they must
// stay lower case or homeOf() would no longer recognise them.
const QString kInKeyring = QStringLiteral("keyring");
const QString kInFile = QStringLiteral("file");

// Wipes a copy of the key when it goes out of scope.
struct Wiped {
    QByteArray key;
    ~Wiped() {
        if (!key.isEmpty()) {
            key.detach();
            sodium_memzero(key.data(), size_t(key.size()));
        }
    }
};

// Looks for a protected value in the team database's password and in each "Servers" key that
// starts with "Pass" in any case, such as "Pass1" or "PASS2". The first hit is enough.
bool iniHoldsSealedValues(const IniFile& ini) {
    if (PasswordVault::isProtected(
            ini.readString(QStringLiteral("TeamDatabase"), QStringLiteral("Pass")))) {
        return true;
    }
    const QStringList keys = ini.keys(kServers);
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("Pass"), Qt::CaseInsensitive) &&
            PasswordVault::isProtected(ini.readString(kServers, key))) {
            return true;
        }
    }
    return false;
}

}  // namespace

PasswordKeyKeeper::PasswordKeyKeeper(PasswordVault& vault, QString iniPath, SecretStore* store,
                                     PasswordKeyLimits limits, QObject* parent)
    : QObject(parent),
      m_vault(vault),
      m_iniPath(std::move(iniPath)),
      m_store(store),
      m_limits(limits) {
    // From here on the keeper owns the store.
    if (m_store) {
        // Answers that come after this keeper is gone are dropped with the store.
        m_store->setParent(this);
    }
    m_waitLimit.setSingleShot(true);
    m_moveLimit.setSingleShot(true);
    // finishMove() also raises the move counter, so callbacks of the move that timed out do
    // nothing when they come in later.
    connect(&m_moveLimit, &QTimer::timeout, this, [this] {
        if (m_move) {
            finishMove(false, tr("the desktop's keyring did not answer"));
        }
    });
    // Giving up changes only the state. The read is still under way, and a good key that arrives
    // afterwards is taken by takeKeyringAnswer().
    connect(&m_waitLimit, &QTimer::timeout, this, [this] {
        if (m_state == State::Waiting) {
            setState(State::Unavailable, tr("the desktop's keyring did not answer"));
        }
    });
}

// A recognised record decides alone. Without one, protected values with no key file point to the
// keyring, since their key must be somewhere else; a fresh configuration with neither gets the
// file.
PasswordKeyKeeper::Home PasswordKeyKeeper::homeOf(const QString& iniPath, const QString& keyPath) {
    const IniFile ini = IniFile::load(iniPath);
    const QString record = ini.readString(kGeneral, locationKey()).toLower();
    if (record == kInKeyring) {
        return Home::Keyring;
    }
    if (record == kInFile) {
        return Home::File;
    }
    return !QFile::exists(keyPath) && iniHoldsSealedValues(ini) ? Home::Keyring : Home::File;
}

bool PasswordKeyKeeper::sealedValuesExist() const {
    return iniHoldsSealedValues(IniFile::load(m_iniPath));
}

void PasswordKeyKeeper::start() {
    m_vault.setKeyHome(homeOf(m_iniPath, m_vault.keyPath()));
    if (m_vault.keyHome() == Home::File) {
        setState(State::Ready);
        return;
    }
    askKeyring();
}

void PasswordKeyKeeper::askKeyring() {
    if (!m_store) {
        setState(State::Unavailable,
                 tr("the password key is kept in the desktop's keyring, which is switched off "
                    "by ZARNIKCC_NO_KEYRING"));
        return;
    }
    // Numbers this read, so that a failure of an older one can be told apart from its own.
    const int generation = ++m_generation;
    setState(State::Waiting);
    // Started before the read, so that even an answer given during the call finds a running timer
    // to stop.
    m_waitLimit.start(m_limits.keyringWaitMs);
    m_store->read([this, generation](SecretStore::Result result, const QByteArray& key,
                                     const QString& error) {
        takeKeyringAnswer(generation, int(result), key, error);
    });
}

void PasswordKeyKeeper::takeKeyringAnswer(int generation, int result, const QByteArray& key,
                                          const QString& error) {
    // A key of the wrong length does not pass here and is reported below as damaged.
    if (SecretStore::Result(result) == SecretStore::Result::Ok &&
        key.size() == PasswordVault::kKeySize) {
        // Any read's key is good, however late: it is the one the passwords were sealed with.
        if (m_state == State::Ready && m_vault.hasMemoryKey()) {
            return;
        }
        m_waitLimit.stop();
        m_vault.setMemoryKeys({key});
        // Left behind by a move that could not remove the file: the same key is safe to drop;
        // another one stays, as passwords may have been saved with it.
        QString fileError;
        Wiped fileKey{m_vault.readKeyFile(&fileError)};
        if (!fileKey.key.isEmpty() && fileKey.key == key) {
            m_vault.removeKeyFile();
        }
        // The vault has the key before anyone is told, so slots of both signals can already use
        // it. A move that was waiting for the key runs last.
        setState(State::Ready);
        emit keyArrived();
        if (m_move) {
            runMove();
        }
        return;
    }
    // Failures count only for the newest read and never undo Ready. If read 1 timed out and read 2
    // is under way, a late failure of read 1 must not end the wait for read 2.
    if (generation != m_generation || m_state == State::Ready) {
        return;
    }
    m_waitLimit.stop();
    QString problem;
    switch (SecretStore::Result(result)) {
        case SecretStore::Result::Ok:
            // Never replaced: passwords saved with it would be lost for good.
            problem = tr("the keyring's password key is damaged");
            break;
        case SecretStore::Result::NotFound:
            // The record says the key is there: a locked keyring whose unlock was dismissed
            // answers like this, so it is never taken for "no key yet".
            problem =
                tr("the desktop's keyring did not give the password key (it is locked, or "
                   "unlocking it was cancelled)");
            break;
        case SecretStore::Result::Unavailable:
            problem = tr("the desktop's keyring could not be reached: %1").arg(error);
            break;
    }
    setState(State::Unavailable, problem);
    // A move that was waiting for this key cannot go on, so it ends with the same message.
    if (m_move) {
        finishMove(false, problem);
    }
}

QString PasswordKeyKeeper::statusText() const {
    if (home() != Home::Keyring) {
        return {};
    }
    switch (m_state) {
        case State::Waiting:
            return tr("Waiting for the desktop's keyring to open the saved passwords...");
        case State::Unavailable:
            return tr("Saved passwords locked: the desktop's keyring did not give the key");
        case State::Ready:
            break;
    }
    return {};
}

void PasswordKeyKeeper::setState(State state, const QString& problem) {
    // Both parts are compared, so a new reason for the same Unavailable state is still announced,
    // while a plain repeat is not.
    if (state == m_state && problem == m_problem) {
        return;
    }
    m_state = state;
    m_problem = problem;
    emit stateChanged();
}

void PasswordKeyKeeper::moveKey(Home to) {
    // One move at a time: a request during a running move is dropped and gets no moveFinished() of
    // its own.
    if (m_move) {
        return;
    }
    if (to == home()) {
        emit moveFinished(true, {});
        return;
    }
    m_move = to;
    // The limit covers the whole move, including the wait for the key to come out of the keyring.
    m_moveLimit.start(m_limits.keyringMoveMs);
    if (to == Home::File && m_state != State::Ready) {
        // The key has to come out of the keyring first; the user asked, so it may prompt.
        if (m_state == State::Unavailable) {
            askKeyring();
        }
        // While Waiting, the read already under way serves this move as well; takeKeyringAnswer()
        // then carries it on or ends it.
        return;
    }
    runMove();
}

void PasswordKeyKeeper::runMove() {
    if (!m_move) {
        return;
    }
    if (*m_move == Home::Keyring) {
        moveIntoKeyring();
    } else {
        moveIntoFile();
    }
}

// Runs as a chain of callbacks: read the entry, write the key if none was found, read it back,
// write the record, switch the vault, remove the file. If the entry already holds the same key,
// the write is skipped.
void PasswordKeyKeeper::moveIntoKeyring() {
    if (!m_store) {
        finishMove(false, tr("the desktop's keyring is switched off by ZARNIKCC_NO_KEYRING"));
        return;
    }
    QString error;
    QByteArray key = m_vault.readKeyFile(&error);
    // An empty key means the file is absent or could not be read. A new key is made only when
    // there is no file and nothing was sealed.
    if (key.isEmpty()) {
        if (QFile::exists(m_vault.keyPath()) || sealedValuesExist()) {
            // Saved passwords need the missing or unreadable key; a new one would not open them.
            finishMove(false, error);
            return;
        }
        key = PasswordVault::newKey();
    }
    // Shared by the callbacks of all steps, which outlive this call; the key is wiped when the
    // last of them is gone.
    auto held = std::make_shared<Wiped>();
    held->key = std::exchange(key, QByteArray());
    // Each callback carries the number of its move. If move 4 times out, the counter becomes 5,
    // and an answer that still carries 4 is dropped.
    const int move = m_moveGeneration;
    // A keyring entry is never overwritten: the same key is fine, another one is refused.
    m_store->read([this, held, move](SecretStore::Result result, const QByteArray& found,
                                     const QString& readError) {
        if (move != m_moveGeneration) {
            return;
        }
        if (result == SecretStore::Result::Unavailable) {
            finishMove(false, tr("the desktop's keyring could not be reached: %1").arg(readError));
            return;
        }
        auto verify = [this, held, move] {
            // Read back before the file goes: a keyring that accepts and forgets or alters
            // would lose the key.
            m_store->read([this, held, move](SecretStore::Result again, const QByteArray& back,
                                             const QString&) {
                if (move != m_moveGeneration) {
                    return;
                }
                if (again != SecretStore::Result::Ok || back != held->key) {
                    m_store->remove([](SecretStore::Result, const QString&) {});
                    finishMove(false, tr("the keyring did not keep the password key"));
                    return;
                }
                QString recordError;
                // Until the record is written the file stays the key's home, so a failure here
                // leaves the file and the vault as they were. A later try finds the same key in
                // the keyring and goes straight to the check.
                if (!writeRecord(Home::Keyring, &recordError)) {
                    finishMove(false, recordError);
                    return;
                }
                m_vault.setMemoryKeys({held->key});
                m_vault.setKeyHome(Home::Keyring);
                setState(State::Ready);
                // The keyring is already the home at this point, so a leftover file does not fail
                // the move: it is reported as done, with a message. The next successful read at
                // start tries to remove the file again.
                if (!m_vault.removeKeyFile()) {
                    finishMove(true, tr("the old key file could not be removed"));
                    return;
                }
                finishMove(true, {});
            });
        };
        if (result == SecretStore::Result::Ok) {
            if (found != held->key) {
                finishMove(false, tr("the desktop's keyring already holds another password key "
                                     "for this configuration; it is left as it is"));
                return;
            }
            verify();
            return;
        }
        // Only NotFound gets here, so the write does not replace an entry that the read has found.
        m_store->write(held->key, [this, verify, move](SecretStore::Result written,
                                                       const QString& writeError) {
            if (move != m_moveGeneration) {
                return;
            }
            if (written != SecretStore::Result::Ok) {
                finishMove(false, tr("the desktop's keyring refused the key: %1").arg(writeError));
                return;
            }
            verify();
        });
    });
}

// Needs the key in the vault's memory, which is why moveKey() waits for the keyring before coming
// here. Unlike the other direction it runs in one go, without waiting for callbacks.
void PasswordKeyKeeper::moveIntoFile() {
    Wiped key{m_vault.memoryKey()};
    if (key.key.isEmpty()) {
        finishMove(false, m_problem.isEmpty() ? tr("the desktop's keyring did not give the key")
                                              : m_problem);
        return;
    }
    QString error;
    Wiped fileKey{m_vault.readKeyFile(&error)};
    if (fileKey.key.isEmpty()) {
        // A file that exists but gave no key is unreadable, not absent; it is left alone, as it
        // may hold a key that is still needed.
        if (QFile::exists(m_vault.keyPath())) {
            finishMove(false, error);
            return;
        }
        if (!m_vault.writeKeyFile(key.key, &error)) {
            finishMove(false, error);
            return;
        }
        // Read back before the record changes, because the keyring's copy is given up on the
        // strength of this file.
        Wiped back{m_vault.readKeyFile(&error)};
        if (back.key != key.key) {
            m_vault.removeKeyFile();
            finishMove(false, tr("the key file could not be written"));
            return;
        }
    } else if (fileKey.key != key.key) {
        finishMove(
            false,
            tr("the key file %1 holds another key; it is left as it is").arg(m_vault.keyPath()));
        return;
    }
    // If the record cannot be written, the keyring stays the home and the new file stays too;
    // another try finds the same key in it and goes on from here.
    if (!writeRecord(Home::File, &error)) {
        finishMove(false, error);
        return;
    }
    m_vault.setKeyHome(Home::File);
    setState(State::Ready);
    // Only now that the file holds it: the keyring's copy goes.
    if (m_store) {
        // The answer is ignored: the file is the home by now, whatever becomes of the keyring's
        // copy.
        m_store->remove([](SecretStore::Result, const QString&) {});
    }
    finishMove(true, {});
}

void PasswordKeyKeeper::finishMove(bool ok, const QString& message) {
    // Answers of this move that are still on their way are dropped from now on.
    ++m_moveGeneration;
    m_moveLimit.stop();
    // Cleared before the signal, so that a slot may start the next move right away.
    m_move.reset();
    emit moveFinished(ok, message);
}

bool PasswordKeyKeeper::writeRecord(Home home, QString* error) {
    QString loadError;
    IniFile ini = IniFile::load(m_iniPath, &loadError);
    // Saving after a failed load would replace the user's whole INI file with this one record. An
    // absent file is no error and is created by the save.
    if (!loadError.isEmpty()) {
        *error = loadError;
        return false;
    }
    ini.writeString(kGeneral, locationKey(), home == Home::Keyring ? kInKeyring : kInFile);
    return ini.save(error);
}
