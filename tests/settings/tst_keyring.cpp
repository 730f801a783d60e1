// The password key in the desktop's keyring: found, moved there from the key file once, made
// there, or left in the file; stored passwords keep opening whichever way it went.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "settings/keyring_key.h"
#include "settings/password_vault.h"

namespace {

const QString kSecret = QStringLiteral("Hunter2-secret");

// A keyring in memory that can be out of reach, refuse writes or forget them.
class FakeStore : public SecretStore {
public:
    std::optional<QByteArray> held;
    bool reachable = true;
    bool refusesWrites = false;
    bool forgets = false;
    int writes = 0;

    Result read(QByteArray* secret, QString* error) override {
        if (!reachable) {
            *error = QStringLiteral("no keyring");
            return Result::Unavailable;
        }
        if (!held) {
            return Result::NotFound;
        }
        *secret = *held;
        return Result::Ok;
    }
    Result write(const QByteArray& secret, QString* error) override {
        ++writes;
        if (!reachable || refusesWrites) {
            *error = QStringLiteral("refused");
            return Result::Unavailable;
        }
        if (!forgets) {
            held = secret;
        }
        return Result::Ok;
    }
};

enum class KeyringHolds { Nothing, FileKey, OtherKey, Damaged };

}  // namespace

class TestKeyring : public QObject {
    Q_OBJECT

private slots:
    void init();
    void outcomes_data();
    void outcomes();
    void noKeyringRunning();
    void realKeyring();
    void realKeyringOnPrivateBus();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString keyPath() const { return dir_->filePath(QStringLiteral("cfg/zarnikcc.key")); }
};

void TestKeyring::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestKeyring::outcomes_data() {
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<int>("holds");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("refusesWrites");
    QTest::addColumn<bool>("forgets");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("fileAfter");
    QTest::addColumn<bool>("problem");

    using K = KeyringOutcome::Kind;
    const int nothing = int(KeyringHolds::Nothing);
    QTest::newRow("no keyring keeps the file")
        << true << nothing << false << false << false << int(K::FileOnly) << true << true;
    QTest::newRow("file moved into the keyring")
        << true << nothing << true << false << false << int(K::MovedIntoKeyring) << false << false;
    QTest::newRow("key made in the keyring")
        << false << nothing << true << false << false << int(K::CreatedInKeyring) << false << false;
    QTest::newRow("keyring holds the key") << false << int(KeyringHolds::OtherKey) << true << false
                                           << false << int(K::FromKeyring) << false << false;
    QTest::newRow("leftover file of the same key removed")
        << true << int(KeyringHolds::FileKey) << true << false << false << int(K::FromKeyring)
        << false << false;
    QTest::newRow("another key in the file stays")
        << true << int(KeyringHolds::OtherKey) << true << false << false << int(K::FromKeyring)
        << true << false;
    QTest::newRow("refused write keeps the file")
        << true << nothing << true << true << false << int(K::FileOnly) << true << true;
    QTest::newRow("keyring that forgets keeps the file")
        << true << nothing << true << false << true << int(K::FileOnly) << true << true;
    QTest::newRow("damaged keyring entry is left alone")
        << true << int(KeyringHolds::Damaged) << true << false << false << int(K::FileOnly) << true
        << true;
}

void TestKeyring::outcomes() {
    QFETCH(bool, keyFile);
    QFETCH(int, holds);
    QFETCH(bool, reachable);
    QFETCH(bool, refusesWrites);
    QFETCH(bool, forgets);
    QFETCH(int, kind);
    QFETCH(bool, fileAfter);
    QFETCH(bool, problem);

    // A password saved before, with the key file.
    QString savedBefore;
    QByteArray fileKey;
    if (keyFile) {
        PasswordVault before(keyPath());
        const auto stored = before.protect(kSecret);
        QVERIFY2(stored.ok, qPrintable(stored.error));
        savedBefore = stored.stored;
        QString error;
        fileKey = before.readKeyFile(&error);
        QCOMPARE(fileKey.size(), PasswordVault::kKeySize);
    }
    FakeStore store;
    store.reachable = reachable;
    store.refusesWrites = refusesWrites;
    store.forgets = forgets;
    switch (KeyringHolds(holds)) {
        case KeyringHolds::Nothing:
            break;
        case KeyringHolds::FileKey:
            store.held = fileKey;
            break;
        case KeyringHolds::OtherKey:
            store.held = PasswordVault::newKey();
            break;
        case KeyringHolds::Damaged:
            store.held = QByteArray("short");
            break;
    }
    const std::optional<QByteArray> heldBefore = store.held;

    PasswordVault vault(keyPath());
    const KeyringOutcome outcome = attachKeyring(vault, store);
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(!outcome.problem.isEmpty(), problem);
    QCOMPARE(QFile::exists(keyPath()), fileAfter);
    if (heldBefore) {
        QCOMPARE(store.writes, 0);  // never overwritten
        QCOMPARE(store.held, heldBefore);
    }
    if (kind == int(KeyringOutcome::Kind::MovedIntoKeyring)) {
        QCOMPARE(store.held.value_or(QByteArray()), fileKey);
    }

    // What was saved before still opens; what is saved now opens again with a fresh start.
    if (!savedBefore.isEmpty()) {
        const auto opened = vault.unprotect(savedBefore);
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QCOMPARE(opened.password, kSecret);
    }
    const auto now = vault.protect(kSecret);
    QVERIFY2(now.ok, qPrintable(now.error));
    QCOMPARE(QFile::exists(keyPath()), fileAfter || kind == int(KeyringOutcome::Kind::FileOnly));

    PasswordVault later(keyPath());
    FakeStore again = store;
    again.writes = 0;
    attachKeyring(later, again);
    const auto reopened = later.unprotect(now.stored);
    QVERIFY2(reopened.ok, qPrintable(reopened.error));
    QCOMPARE(reopened.password, kSecret);
}

// GNOME Keyring on a private session bus: the key moves from the file into the keyring, and the
// next start finds it there. The bus lives as long as a child run of this test (a process whose
// bus goes away is ended by the D-Bus library), so this runs realKeyringOnPrivateBus in one.
void TestKeyring::realKeyring() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (daemon.isEmpty() || session.isEmpty()) {
        QSKIP("gnome-keyring-daemon or dbus-run-session is not installed");
    }
    const QString home = dir_->filePath(QStringLiteral("home"));
    const QString runtime = dir_->filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/data")));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("ZARNIK_KEYRING_DIR"), dir_->path());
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
    QString savedBefore;
    {
        PasswordVault before(keyPath);
        const auto stored = before.protect(kSecret);
        QVERIFY2(stored.ok, qPrintable(stored.error));
        savedBefore = stored.stored;
    }
    {
        PasswordVault vault(keyPath);
        DesktopSecretStore store(keyPath, 10000);
        const KeyringOutcome outcome = attachKeyring(vault, store);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        QCOMPARE(outcome.kind, KeyringOutcome::Kind::MovedIntoKeyring);
        QVERIFY(!QFile::exists(keyPath));
        QCOMPARE(vault.unprotect(savedBefore).password, kSecret);
    }
    PasswordVault vault(keyPath);
    DesktopSecretStore store(keyPath, 10000);
    QCOMPARE(attachKeyring(vault, store).kind, KeyringOutcome::Kind::FromKeyring);
    QCOMPARE(vault.unprotect(savedBefore).password, kSecret);
    const auto now = vault.protect(kSecret);
    QVERIFY(now.ok);
    QVERIFY(!QFile::exists(keyPath));  // a key in the keyring makes no file

    // Another configuration's key file is another entry.
    const QString otherKey = folder + QStringLiteral("/other/zarnikcc.key");
    PasswordVault other(otherKey);
    DesktopSecretStore otherStore(otherKey, 10000);
    QCOMPARE(attachKeyring(other, otherStore).kind, KeyringOutcome::Kind::CreatedInKeyring);
    QVERIFY(!other.unprotect(now.stored).ok);
}

// No session bus at all (a server, a container): the key file as before.
void TestKeyring::noKeyringRunning() {
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + dir_->filePath(QStringLiteral("no-bus")).toLocal8Bit());
    PasswordVault vault(keyPath());
    const auto stored = vault.protect(kSecret);
    QVERIFY(stored.ok);
    DesktopSecretStore store(keyPath(), 10000);
    const KeyringOutcome outcome = attachKeyring(vault, store);
    QCOMPARE(outcome.kind, KeyringOutcome::Kind::FileOnly);
    QVERIFY(!outcome.problem.isEmpty());
    QVERIFY(QFile::exists(keyPath()));
    QCOMPARE(vault.unprotect(stored.stored).password, kSecret);
}

QTEST_GUILESS_MAIN(TestKeyring)
#include "tst_keyring.moc"
