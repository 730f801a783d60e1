// The password key and the desktop's keyring: got without waiting, never replaced or made anew
// while saved passwords need it, moved between the key file and the keyring only when the
// other side holds it; a password saved before opens after a fresh start whatever happened.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "settings/ini_file.h"
#include "settings/keyring_key.h"
#include "settings/password_key.h"
#include "settings/password_vault.h"
#include "support/secret_store_double.h"

namespace {

const QString kSecret = QStringLiteral("Hunter2-secret");
using Behaviour = FakeSecretStore::Behaviour;
using Home = PasswordKeyKeeper::Home;
using State = PasswordKeyKeeper::State;

QByteArray keyOf(char fill) {
    return QByteArray(PasswordVault::kKeySize, fill);
}

// A configuration folder: the INI with one sealed server password and where the key lives.
struct Config {
    QTemporaryDir dir;
    QString keyPath() const { return dir.filePath(QStringLiteral("cfg/zarnikcc.key")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("cfg/ZarnikCC.ini")); }

    // Seals kSecret with `key` and writes it with the record (none when empty).
    QString write(const QByteArray& key, const QString& record) {
        PasswordVault sealer(keyPath());
        sealer.setMemoryKeys({key});
        const QString sealed = sealer.protect(kSecret).stored;
        IniFile ini(iniPath());
        if (!record.isEmpty()) {
            ini.writeString(QStringLiteral("General"), PasswordKeyKeeper::locationKey(), record);
        }
        ini.writeInteger(QStringLiteral("Servers"), QStringLiteral("NumServers"), 1);
        ini.writeString(QStringLiteral("Servers"), QStringLiteral("Pass0"), sealed);
        ini.save();
        return sealed;
    }
    void writeKeyFile(const QByteArray& key) {
        QString error;
        PasswordVault(keyPath()).writeKeyFile(key, &error);
    }
    QByteArray keyFile() const {
        QString error;
        return PasswordVault(keyPath()).readKeyFile(&error);
    }
    QString record() const {
        return IniFile::load(iniPath()).readString(QStringLiteral("General"),
                                                   PasswordKeyKeeper::locationKey());
    }

    // A fresh start against a keyring holding `entry` (no keyring at all when null): does the
    // password saved before open?
    bool opensAfterRestart(const std::optional<QByteArray>& entry, bool withKeyring = true) {
        PasswordVault vault(keyPath());
        auto* store = withKeyring ? new FakeSecretStore : nullptr;
        if (store) {
            store->held = entry;
        }
        PasswordKeyKeeper keeper(vault, iniPath(), store);
        keeper.start();
        if (!QTest::qWaitFor([&] { return keeper.state() != State::Waiting; }, 5000)) {
            return false;
        }
        const QString sealed =
            IniFile::load(iniPath()).readString(QStringLiteral("Servers"), QStringLiteral("Pass0"));
        return vault.unprotect(sealed).password == kSecret;
    }
};

}  // namespace

class TestKeyring : public QObject {
    Q_OBJECT

private slots:
    void homeOfAConfiguration_data();
    void homeOfAConfiguration();
    void startOutcomes_data();
    void startOutcomes();
    void moveIntoKeyring_data();
    void moveIntoKeyring();
    void moveBackIntoFile_data();
    void moveBackIntoFile();
    void noKeyringRunning();
    void realKeyring();
    void realKeyringOnPrivateBus();
};

// The record decides; a file written before the record existed had its key moved into the
// keyring exactly when sealed passwords remain and the key file is gone.
void TestKeyring::homeOfAConfiguration_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<bool>("sealed");
    QTest::addColumn<int>("home");
    QTest::newRow("recorded keyring") << "keyring" << true << false << int(Home::Keyring);
    QTest::newRow("recorded file") << "file" << false << true << int(Home::File);
    QTest::newRow("older file, key file there") << "" << true << true << int(Home::File);
    QTest::newRow("older file, key moved away") << "" << false << true << int(Home::Keyring);
    QTest::newRow("older file, nothing sealed") << "" << false << false << int(Home::File);
}

void TestKeyring::homeOfAConfiguration() {
    QFETCH(QString, record);
    QFETCH(bool, keyFile);
    QFETCH(bool, sealed);
    QFETCH(int, home);
    Config config;
    config.write(keyOf('k'), record);
    if (!sealed) {
        IniFile ini = IniFile::load(config.iniPath());
        ini.writeString(QStringLiteral("Servers"), QStringLiteral("Pass0"), QStringLiteral("pw"));
        ini.save();
    }
    if (keyFile) {
        config.writeKeyFile(keyOf('k'));
    }
    QCOMPARE(int(PasswordKeyKeeper::homeOf(config.iniPath(), config.keyPath())), home);
}

// The key lives in the keyring; how the keyring answers at start.
void TestKeyring::startOutcomes_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("held");        // the answer waits for the user to unlock
    QTest::addColumn<bool>("afterLimit");  // ... and comes after the wait's limit
    QTest::addColumn<int>("state");
    const QByteArray key = keyOf('k');
    QTest::newRow("none running") << int(Behaviour::NotRunning) << key << false << false
                                  << int(State::Unavailable);
    QTest::newRow("unlocked") << int(Behaviour::Unlocked) << key << false << false
                              << int(State::Ready);
    QTest::newRow("locked then unlocked")
        << int(Behaviour::Unlocked) << key << true << false << int(State::Ready);
    QTest::newRow("locked then cancelled")
        << int(Behaviour::Cancelled) << key << false << false << int(State::Unavailable);
    QTest::newRow("answers after the time-out")
        << int(Behaviour::Unlocked) << key << true << true << int(State::Ready);
    QTest::newRow("never answers")
        << int(Behaviour::NeverAnswers) << key << false << false << int(State::Unavailable);
    QTest::newRow("entry damaged")
        << int(Behaviour::Unlocked) << key.left(20) << false << false << int(State::Unavailable);
}

void TestKeyring::startOutcomes() {
    QFETCH(int, behaviour);
    QFETCH(QByteArray, entry);
    QFETCH(bool, held);
    QFETCH(bool, afterLimit);
    QFETCH(int, state);
    Config config;
    const QString sealed = config.write(keyOf('k'), QStringLiteral("keyring"));

    PasswordVault vault(config.keyPath());
    auto* store = new FakeSecretStore;
    store->behaviour = Behaviour(behaviour);
    store->held = entry;
    store->holdAnswers = held;
    PasswordKeyKeeper keeper(vault, config.iniPath(), store, PasswordKeyLimits{50});
    QSignalSpy arrived(&keeper, &PasswordKeyKeeper::keyArrived);
    keeper.start();
    // Never waits: the answer comes later.
    QCOMPARE(keeper.state(), State::Waiting);
    QVERIFY(!keeper.statusText().isEmpty());
    if (held) {
        if (afterLimit) {
            QTRY_COMPARE(keeper.state(), State::Unavailable);
        }
        store->release();
    }
    QTRY_VERIFY(keeper.state() != State::Waiting);
    QCOMPARE(int(keeper.state()), state);
    QCOMPARE(keeper.problem().isEmpty(), state == int(State::Ready));
    QCOMPARE(arrived.count(), state == int(State::Ready) ? 1 : 0);

    // Nothing was written anywhere, whatever the keyring said.
    QCOMPARE(store->writes, 0);
    QCOMPARE(store->removes, 0);
    QCOMPARE(store->held, std::optional<QByteArray>(entry));
    QVERIFY(!QFile::exists(config.keyPath()));

    // The key used is the keyring's, or none: no new key, no key file for a new password.
    const auto opened = vault.unprotect(sealed);
    QCOMPARE(opened.ok, state == int(State::Ready));
    QCOMPARE(opened.noKey, state != int(State::Ready));
    const auto fresh = vault.protect(QStringLiteral("new"));
    QCOMPARE(fresh.ok, state == int(State::Ready));
    QVERIFY(!QFile::exists(config.keyPath()));
    QCOMPARE(config.record(), QStringLiteral("keyring"));

    QVERIFY(config.opensAfterRestart(keyOf('k')));
}

// The user turns the option on: the key file's key goes into the keyring, and the file goes
// only once the keyring gave the same key back.
void TestKeyring::moveIntoKeyring_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("entryBefore");  // empty: no entry
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QByteArray>("entryAfter");
    const QByteArray key = keyOf('k');
    const QByteArray other = keyOf('o');
    QTest::newRow("moved") << int(Behaviour::Unlocked) << QByteArray() << true << 1 << key;
    QTest::newRow("same key already there") << int(Behaviour::Unlocked) << key << true << 0 << key;
    QTest::newRow("another key there is left alone")
        << int(Behaviour::Unlocked) << other << false << 0 << other;
    QTest::newRow("refuses writes")
        << int(Behaviour::RefusesWrites) << QByteArray() << false << 0 << QByteArray();
    QTest::newRow("keeps the key altered")
        << int(Behaviour::Truncates) << QByteArray() << false << 1 << QByteArray();
    QTest::newRow("none running") << int(Behaviour::NotRunning) << QByteArray() << false << 0
                                  << QByteArray();
    QTest::newRow("unlock cancelled")
        << int(Behaviour::Cancelled) << QByteArray() << false << 0 << QByteArray();
}

void TestKeyring::moveIntoKeyring() {
    QFETCH(int, behaviour);
    QFETCH(QByteArray, entryBefore);
    QFETCH(bool, moved);
    QFETCH(int, writes);
    QFETCH(QByteArray, entryAfter);
    Config config;
    const QByteArray key = keyOf('k');
    config.write(key, QString());
    config.writeKeyFile(key);

    PasswordVault vault(config.keyPath());
    auto* store = new FakeSecretStore;
    store->behaviour = Behaviour(behaviour);
    if (!entryBefore.isEmpty()) {
        store->held = entryBefore;
    }
    PasswordKeyKeeper keeper(vault, config.iniPath(), store);
    keeper.start();
    QCOMPARE(keeper.home(), Home::File);
    QCOMPARE(store->reads, 0);  // a key in its file never touches the keyring
    QSignalSpy finished(&keeper, &PasswordKeyKeeper::moveFinished);
    keeper.moveKey(Home::Keyring);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), moved);
    QCOMPARE(finished.first().at(1).toString().isEmpty(), moved);

    QCOMPARE(store->writes, writes);
    QCOMPARE(store->held.value_or(QByteArray()), entryAfter);
    QCOMPARE(QFile::exists(config.keyPath()), !moved);
    if (!moved) {
        QCOMPARE(config.keyFile(), key);
    }
    QCOMPARE(keeper.home(), moved ? Home::Keyring : Home::File);
    QCOMPARE(config.record(), moved ? QStringLiteral("keyring") : QString());

    QVERIFY(config.opensAfterRestart(store->held));
}

// The user turns the option off: the key goes back into a 0600 file, and out of the keyring
// only after the file and the record hold it.
void TestKeyring::moveBackIntoFile_data() {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("moved");
    QTest::newRow("unlocked") << int(Behaviour::Unlocked) << true;
    QTest::newRow("unlock cancelled") << int(Behaviour::Cancelled) << false;
}

void TestKeyring::moveBackIntoFile() {
    QFETCH(int, behaviour);
    QFETCH(bool, moved);
    Config config;
    const QByteArray key = keyOf('k');
    config.write(key, QStringLiteral("keyring"));

    PasswordVault vault(config.keyPath());
    auto* store = new FakeSecretStore;
    store->behaviour = Behaviour(behaviour);
    store->held = key;
    PasswordKeyKeeper keeper(vault, config.iniPath(), store);
    keeper.start();
    QTRY_VERIFY(keeper.state() != State::Waiting);
    QSignalSpy finished(&keeper, &PasswordKeyKeeper::moveFinished);
    keeper.moveKey(Home::File);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), moved);

    QCOMPARE(QFile::exists(config.keyPath()), moved);
    QCOMPARE(config.record(), moved ? QStringLiteral("file") : QStringLiteral("keyring"));
    if (moved) {
        QCOMPARE(config.keyFile(), key);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(config.keyPath()) & others, QFileDevice::Permissions());
        QTRY_VERIFY(!store->held);
        QVERIFY(config.opensAfterRestart(std::nullopt, false));
    } else {
        QCOMPARE(store->held, std::optional<QByteArray>(key));
        QVERIFY(config.opensAfterRestart(key));
    }
}

// No session bus at all (a server, cron): the real store answers "unavailable" at once.
void TestKeyring::noKeyringRunning() {
    QTemporaryDir dir;
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + dir.filePath(QStringLiteral("no-bus")).toLocal8Bit());
    DesktopSecretStore store(dir.filePath(QStringLiteral("zarnikcc.key")));
    std::optional<SecretStore::Result> result;
    store.read([&](SecretStore::Result r, const QByteArray&, const QString&) { result = r; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    QCOMPARE(*result, SecretStore::Result::Unavailable);
}

// GNOME Keyring on a private session bus: the key moves from the file into the keyring, the
// next start finds it there, and it moves back. The bus lives as long as a child run of this
// test (a process whose bus goes away is ended by the D-Bus library), so this runs
// realKeyringOnPrivateBus in one.
void TestKeyring::realKeyring() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (daemon.isEmpty() || session.isEmpty()) {
        QSKIP("gnome-keyring-daemon or dbus-run-session is not installed");
    }
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString runtime = dir.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/data")));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ZARNIK_KEYRING_DIR"), dir.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(session, {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                          QStringLiteral("realKeyringOnPrivateBus")});
    QVERIFY(child.waitForStarted(5000));
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestKeyring::realKeyringOnPrivateBus")),
             qPrintable(output));
}

void TestKeyring::realKeyringOnPrivateBus() {
    const QString folder = qEnvironmentVariable("ZARNIK_KEYRING_DIR");
    if (folder.isEmpty()) {
        QSKIP("runs inside realKeyring, on its private bus");
    }
    QProcess keyring;
    keyring.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    QVERIFY(keyring.waitForStarted(5000));
    keyring.write("test-password");
    keyring.closeWriteChannel();
    QVERIFY(keyring.waitForFinished(10000));
    QCOMPARE(keyring.exitCode(), 0);

    const QString keyPath = folder + QStringLiteral("/cfg/zarnikcc.key");
    const QString iniPath = folder + QStringLiteral("/cfg/ZarnikCC.ini");
    QString savedBefore;
    {
        PasswordVault before(keyPath);
        const auto stored = before.protect(kSecret);
        QVERIFY2(stored.ok, qPrintable(stored.error));
        savedBefore = stored.stored;
        IniFile ini(iniPath);
        ini.writeString(QStringLiteral("Servers"), QStringLiteral("Pass0"), savedBefore);
        QVERIFY(ini.save());
    }
    const auto startAndMove = [&](Home to) {
        PasswordVault vault(keyPath);
        PasswordKeyKeeper keeper(vault, iniPath, new DesktopSecretStore(keyPath));
        keeper.start();
        QTRY_VERIFY_WITH_TIMEOUT(keeper.state() != State::Waiting, 10000);
        QCOMPARE(keeper.state(), State::Ready);
        QCOMPARE(vault.unprotect(savedBefore).password, kSecret);
        QSignalSpy finished(&keeper, &PasswordKeyKeeper::moveFinished);
        keeper.moveKey(to);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 10000);
        QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(1).toString()));
        QCOMPARE(keeper.home(), to);
    };
    startAndMove(Home::Keyring);
    QVERIFY(!QFile::exists(keyPath));
    // The next start reads it from the keyring; then it goes back into its file.
    startAndMove(Home::File);
    QVERIFY(QFile::exists(keyPath));
    PasswordVault vault(keyPath);
    QCOMPARE(vault.unprotect(savedBefore).password, kSecret);
}

QTEST_GUILESS_MAIN(TestKeyring)
#include "tst_keyring.moc"
