// Which translation the program loads for a language: its own beside the program, then in the
// installed data folder; English (nothing loaded) when neither has the language.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "platform/translations.h"
#include "support/test_files.h"

namespace {

// A translation file without messages: enough to be found and loaded.
const QByteArray kEmptyQm("\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD", 16);

}  // namespace

// Writes translation files without messages into a temporary folder and checks which of them is
// loaded for a locale. programTranslation() takes the folders from programDirs() and passes them
// to loadProgram(), while qtTranslation() gives loadQt() a single folder. Both loaders fill the
// translator handed to them and tell by their result whether a file was loaded.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    // An installed copy's layout: the program in bin/, its data in share/zarnikcc/.
    void programTranslation_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("loaded");  // relative to the prefix; empty: English
        const QString beside = QStringLiteral("bin/translations/");
        const QString data = QStringLiteral("share/zarnikcc/translations/");
        QTest::newRow("beside the program")
            << "de_DE" << QStringList{beside + "zarnikcc_de.qm"} << beside + "zarnikcc_de.qm";
        QTest::newRow("in the data folder")
            << "de_DE" << QStringList{data + "zarnikcc_de.qm"} << data + "zarnikcc_de.qm";
        // The data folder's file is named first here, but that is only the order of creation; the
        // search order must still prefer the one in bin.
        QTest::newRow("beside the program first")
            << "de_DE" << QStringList{data + "zarnikcc_de.qm", beside + "zarnikcc_de.qm"}
            << beside + "zarnikcc_de.qm";

        // There is no file for de_CH itself, so the lookup has to shorten the name to
        // zarnikcc_de.qm.
        QTest::newRow("the language without its region")
            << "de_CH" << QStringList{data + "zarnikcc_de.qm"} << data + "zarnikcc_de.qm";
        QTest::newRow("another language stays English")
            << "fr_FR" << QStringList{beside + "zarnikcc_de.qm", data + "zarnikcc_de.qm"}
            << QString();
        // A German file is present, so the row fails if English takes whatever translation it
        // finds.
        QTest::newRow("English") << "en_US" << QStringList{beside + "zarnikcc_de.qm"} << QString();
        QTest::newRow("no translations at all") << "de_DE" << QStringList{} << QString();
        // The language fits but the file name's prefix does not, so nothing may be loaded.
        QTest::newRow("Qt's own are not the program's")
            << "de_DE" << QStringList{beside + "qtbase_de.qm"} << QString();
    }
    void programTranslation() {
        QFETCH(QString, locale);
        QFETCH(QStringList, files);
        QFETCH(QString, loaded);
        QTemporaryDir prefix;
        const QDir root(prefix.path());
        for (const QString& file : files) {
            QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
            QVERIFY(writeAll(root.filePath(file), kEmptyQm));
        }
        QTranslator translator;
        const QStringList dirs = translations::programDirs(root.filePath(QStringLiteral("bin")));
        // The expected path also gives the expected result: an empty one means loadProgram() must
        // return false.
        QCOMPARE(translations::loadProgram(translator, QLocale(locale), dirs), !loaded.isEmpty());
        if (!loaded.isEmpty()) {
            // Compared as canonical paths, since the same file can be reached through a symbolic
            // link or a path with ".." in it.
            QCOMPARE(QFileInfo(translator.filePath()).canonicalFilePath(),
                     QFileInfo(root.filePath(loaded)).canonicalFilePath());
        }
    }

    void qtTranslation_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        QTest::newRow("German") << "de_DE" << true;
        QTest::newRow("French") << "fr_FR" << false;
    }
    void qtTranslation() {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        QTemporaryDir dir;
        QVERIFY(writeAll(QDir(dir.path()).filePath(QStringLiteral("qtbase_de.qm")), kEmptyQm));
        // The program's own French file lies in the same folder, so the French row fails if
        // loadQt() accepts a file with that prefix.
        QVERIFY(writeAll(QDir(dir.path()).filePath(QStringLiteral("zarnikcc_fr.qm")), kEmptyQm));
        QTranslator translator;
        QCOMPARE(translations::loadQt(translator, QLocale(locale), dir.path()), found);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
