// The interactive history file: passwords masked as the window program masks them, the newest
// lines kept, private to the user.
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "cli/history_file.h"
#include "support/test_files.h"

// Runs HistoryFile on files in temporary directories and checks what append and load return as
// well as the bytes and permission bits left on disk. The masking and privacy checks are tables: a
// slot ending in _data fills the rows, and Qt Test calls its partner once per row. Each call makes
// its own directory, so no lines carry over from one row to the next.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void masked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("game command as typed") << "!kick 3 Teamkilling"
                                               << "!kick 3 Teamkilling";
        // One asterisk stands for each character of the password, the space included: "s3cret
        // pass" has 11 characters and becomes 11 asterisks.
        QTest::newRow("new account") << "/useradd bob 3 s3cret pass"
                                     << "/useradd bob 3 ***********";
        QTest::newRow("password change") << "/userpassword bob hunter2"
                                         << "/userpassword bob *******";
        // The command word is known in any case, and the mask goes by position: the first "admin"
        // is the user name and stays readable.
        QTest::newRow("identify") << "/IDENTIFY admin admin"
                                  << "/IDENTIFY admin *****";
    }
    void masked() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so HistoryFile has to create it.
        const QString path = dir.filePath("sub/cli_history");
        HistoryFile history(path);
        QCOMPARE(history.append(typed), kept);
        const QByteArray file = readAll(path);
        QCOMPARE(file, kept.toUtf8() + '\n');
        // A second object reads the line back, so it must come from the disk and not from the
        // first object's memory.
        QCOMPARE(HistoryFile(path).load(), QStringList{kept});
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    // A file that others could read (an older version's, a copy) is made private on first use;
    // a new one is private whatever the umask.
    void keptPrivate_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("loadFirst");
        QTest::newRow("new file, open umask") << false << false;
        QTest::newRow("readable file, appended to") << true << false;
        QTest::newRow("readable file, loaded") << true << true;
    }
    void keptPrivate() {
        QFETCH(bool, existing);
        QFETCH(bool, loadFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath("cli_history");
        // With a mask of 0 the system takes no permission bits away, so a private mode has to come
        // from HistoryFile itself. The mask belongs to the whole process and is put back after the
        // calls.
        const mode_t oldMask = ::umask(0);
        if (existing) {
            QVERIFY(writeAll(path, "!say old\n"));
            QVERIFY(QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        HistoryFile history(path);
        if (loadFirst) {
            QCOMPARE(history.load(), QStringList{"!say old"});
        } else {
            history.append(QStringLiteral("!say new"));
        }
        ::umask(oldMask);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
    }

    void keepsTheNewest() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cli_history");
        HistoryFile history(path, 3);
        // Seven lines pass twice the limit (2 * 3 = 6), which makes the file shrink to the newest
        // three.
        for (int i = 1; i <= 7; ++i) {
            history.append(QStringLiteral("!say %1").arg(i));
        }
        const QStringList expected{"!say 5", "!say 6", "!say 7"};
        QCOMPARE(history.load(), expected);
        // Past twice the limit the file itself is cut back.
        QCOMPARE(readAll(path), QByteArray("!say 5\n!say 6\n!say 7\n"));
        history.append("!say 8");
        QCOMPARE(history.load(), (QStringList{"!say 6", "!say 7", "!say 8"}));
        // Four lines are still within six, so the file keeps "!say 5" although load already leaves
        // it out.
        QCOMPARE(readAll(path).count('\n'), 4);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
