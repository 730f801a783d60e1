// Where a sound named in the settings is found: beside the program, then in the data folders,
// never in whatever folder the program was started from.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "platform/sound_paths.h"
#include "support/test_files.h"

// Builds small folder trees in a temporary directory and checks which of several files with the
// same name the sound lookup picks. resolve() hands over the program folder and the data folders
// directly, while installed() gets its folder list from dataDirs(), whose order dataDirsOrder()
// checks by itself. Each row names the sound as the settings would and the file expected, and an
// empty expectation means an empty result.
class TestSoundPaths : public QObject {
    Q_OBJECT
private slots:
    void resolve_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("found");  // relative to the fixture's root; empty: none
        QTest::newRow("beside the program") << "Sound/hit.wav"
                                            << "program/Sound/hit.wav";
        // The first data folder given to the lookup is never created, so this row also needs the
        // search to go on to the second one.
        QTest::newRow("in the data folder") << "Sound/notify.wav"
                                            << "data/Sound/notify.wav";
        QTest::newRow("program first") << "Sound/both.wav"
                                       << "program/Sound/both.wav";
        // The @ stands for the temporary root, which is known only at run time; the test puts it
        // in before the call and so gets an absolute path.
        QTest::newRow("absolute") << "@/elsewhere/ping.wav"
                                  << "elsewhere/ping.wav";
        QTest::newRow("missing") << "Sound/none.wav"
                                 << "";
        QTest::newRow("absolute missing") << "@/elsewhere/none.wav"
                                          << "";
        // Sound exists as a folder under both program and data, so a path that merely exists must
        // not count as found.
        QTest::newRow("a folder is no sound") << "Sound"
                                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void resolve() {
        QFETCH(QString, file);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QDir dir(root.path());
        for (const char* path :
             {"program/Sound/hit.wav", "program/Sound/both.wav", "data/Sound/notify.wav",
              "data/Sound/both.wav", "elsewhere/ping.wav", "cwd/Sound/none.wav"}) {
            QVERIFY(dir.mkpath(QFileInfo(dir.filePath(path)).path()));
            QVERIFY(writeAll(dir.filePath(path), "RIFF"));
        }
        // Started from another folder that holds the file: it must not be used.
        const QString started = QDir::currentPath();
        QDir::setCurrent(dir.filePath("cwd"));
        file.replace(QStringLiteral("@"), root.path());
        const QString result = soundpaths::resolve(file, dir.filePath("program"),
                                                   {dir.filePath("missing"), dir.filePath("data")});
        // Set back before the comparison, because a failing QCOMPARE returns at once and would
        // leave later rows in a folder that is removed with the temporary directory.
        QDir::setCurrent(started);
        QCOMPARE(result, found.isEmpty() ? QString() : dir.filePath(found));
    }

    // An installed copy: the program in <prefix>/bin, its sounds in <prefix>/share/zarnikcc,
    // wherever the prefix is.
    void installed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("found");  // relative to the prefix; empty: none
        QTest::newRow("installed") << "Sound/hit.wav"
                                   << "share/zarnikcc/Sound/hit.wav";
        QTest::newRow("beside the program first") << "Sound/both.wav"
                                                  << "bin/Sound/both.wav";
        // notify.wav lies in both share/zarnikcc/Sound and user/Sound, so the row fixes which of
        // the two is asked first.
        QTest::newRow("installed before the standard folders") << "Sound/notify.wav"
                                                               << "share/zarnikcc/Sound/notify.wav";
        QTest::newRow("standard folder") << "Sound/own.wav"
                                         << "user/Sound/own.wav";
        // none.wav does exist in share/Sound, one level above the program's data folder, and must
        // not be picked up from there.
        QTest::newRow("missing") << "Sound/none.wav"
                                 << "";
    }
    void installed() {
        QFETCH(QString, file);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QDir prefix(root.path());
        for (const char* path :
             {"bin/Sound/both.wav", "share/zarnikcc/Sound/hit.wav", "share/zarnikcc/Sound/both.wav",
              "share/zarnikcc/Sound/notify.wav", "user/Sound/notify.wav", "user/Sound/own.wav",
              "share/Sound/none.wav"}) {
            QVERIFY(prefix.mkpath(QFileInfo(prefix.filePath(path)).path()));
            QVERIFY(writeAll(prefix.filePath(path), "RIFF"));
        }
        const QString programDir = prefix.filePath("bin");
        const QString result = soundpaths::resolve(
            file, programDir, soundpaths::dataDirs(programDir, {prefix.filePath("user")}));
        QCOMPARE(result, found.isEmpty() ? QString() : prefix.filePath(found));
    }
    void dataDirsOrder() {
        // The installed folder is worked out from the program folder's parent: /opt/zarnik/bin
        // gives /opt/zarnik/share/zarnikcc. The given folders follow it in their own order.
        QCOMPARE(
            soundpaths::dataDirs("/opt/zarnik/bin", {"/home/u/.local/share/Z", "/usr/share/Z"}),
            (QStringList{"/opt/zarnik/share/zarnikcc", "/home/u/.local/share/Z", "/usr/share/Z"}));
    }
};

QTEST_GUILESS_MAIN(TestSoundPaths)
#include "tst_soundpaths.moc"
