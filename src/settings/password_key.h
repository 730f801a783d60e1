// Where the password key lives (its file or the desktop's keyring), getting it from the keyring
// without ever waiting for it, and moving it between the two when the user asks.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "settings/password_vault.h"

class SecretStore;

struct PasswordKeyLimits {
    // After this long without an answer the keyring counts as unavailable for now; a later
    // answer is still taken.
    int keyringWaitMs = 30000;
    // A move gives up after this long (an unlock prompt nobody answers); its late answers are
    // dropped.
    int keyringMoveMs = 120000;
};

class PasswordKeyKeeper : public QObject {
    Q_OBJECT
public:
    enum class State {
        Ready,        // the key (or the means to make one) is at hand
        Waiting,      // the keyring has been asked and has not answered yet
        Unavailable,  // the key lives in the keyring, which did not give it; see problem()
    };
    using Home = PasswordVault::KeyHome;

    // `store` is null when the keyring is not to be used at all (ZARNIKCC_NO_KEYRING); the
    // keeper takes it over.
    PasswordKeyKeeper(PasswordVault& vault, QString iniPath, SecretStore* store,
                      PasswordKeyLimits limits = {}, QObject* parent = nullptr);

    // Reads where the key lives from the configuration file and, for the keyring, asks it.
    // Returns at once.
    void start();

    State state() const { return m_state; }
    Home home() const { return m_vault.keyHome(); }
    // Why the key is not at hand; never holds a key.
    const QString& problem() const { return m_problem; }
    bool moving() const { return m_move.has_value(); }
    // What the status bar says about the key; empty when there is nothing to tell.
    QString statusText() const;

    // Moves the key into the keyring or back into its file; answers with moveFinished. The
    // keyring may ask the user to unlock it first.
    void moveKey(Home to);

    // The configuration file's record of where the key lives.
    static QString locationKey() { return QStringLiteral("PasswordKeyLocation"); }
    // Where the key lives by the file `iniPath` and the key file: the record, or for a file
    // without one (written before the record existed) the keyring exactly when sealed
    // passwords exist and the key file does not, as the key was moved there then.
    static Home homeOf(const QString& iniPath, const QString& keyPath);

signals:
    void stateChanged();
    // The keyring's key is in the vault: sealed passwords can be opened now.
    void keyArrived();
    void moveFinished(bool ok, const QString& message);

private:
    void askKeyring();
    void takeKeyringAnswer(int generation, int result, const QByteArray& key, const QString& error);
    void setState(State state, const QString& problem = {});
    void runMove();
    void moveIntoKeyring();
    void moveIntoFile();
    void finishMove(bool ok, const QString& message);
    bool writeRecord(Home home, QString* error);
    bool sealedValuesExist() const;

    PasswordVault& m_vault;
    QString m_iniPath;
    SecretStore* m_store;
    PasswordKeyLimits m_limits;
    State m_state = State::Ready;
    QString m_problem;
    QTimer m_waitLimit;
    // Counts keyring reads: only the newest one's answer is taken.
    int m_generation = 0;
    std::optional<Home> m_move;
    QTimer m_moveLimit;
    int m_moveGeneration = 0;
};
