// The INI module: names, values, integers, in-place writing, section removal, saving.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "settings/ini_file.h"
#include "support/test_files.h"

// Exercises IniFile on two levels. Parsing and writing rules are checked in memory, from
// fromText() through the read or write calls to toBytes(), while the file tests go through load()
// and save() in a temporary folder of their own. Expected results are mostly whole byte sequences,
// so a change to an unrelated line fails a test too. The tests share no state, and the larger
// groups are tables with one body.
class TestIni : public QObject {
    Q_OBJECT

private slots:
    void readString_data();
    void readString();
    void parseInteger_data();
    void parseInteger();
    void readBool_data();
    void readBool();
    void write_data();
    void write();
    void eraseSectionLeavesNoStaleKeys();
    void saveKeepsUnknownLinesAndWritesCrLf();
    void saveCreatesFileAndFolder();
    void missingFileReadsDefaults();
    void readOnlyFileIsReportedAndKept();
    void windows1252RoundTrip();
    void damagedLinesLeftOut_data();
    void damagedLinesLeftOut();
};

void TestIni::readString_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // A small file with CR LF line ends, shared by the rows that look up names and a missing
    // section.
    const QByteArray base = "[General]\r\nName=plain\r\n";
    QTest::newRow("plain") << base << "General"
                           << "Name"
                           << "plain";
    QTest::newRow("names ignore case") << base << "gENERAL"
                                       << "NAME"
                                       << "plain";
    QTest::newRow("blanks around section and key")
        << QByteArray("  [ General ]  \nName  =x\n") << "General"
        << "Name"
        << "x";
    // Blanks and tabs go from both ends of the value, while the blank between a and b stays.
    QTest::newRow("blanks around value dropped") << QByteArray("[S]\nK=  \t a b \t \n") << "S"
                                                 << "K"
                                                 << "a b";
    // Blanks are trimmed before the quotes are removed, so quoting is the way to keep leading and
    // trailing blanks in a value.
    QTest::newRow("double quotes removed") << QByteArray("[S]\nK=\" a b \"\n") << "S"
                                           << "K"
                                           << " a b ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\nK='x'\n") << "S"
                                           << "K"
                                           << "x";
    QTest::newRow("mismatched quotes kept") << QByteArray("[S]\nK='x\"\n") << "S"
                                            << "K"
                                            << "'x\"";
    // A single quote character cannot be opening and closing quote at once, so it stays as text.
    QTest::newRow("lone quote kept") << QByteArray("[S]\nK=\"\n") << "S"
                                     << "K"
                                     << "\"";
    // The line is split at its first equals sign; later ones belong to the value.
    QTest::newRow("equals sign in value") << QByteArray("[S]\nK=a=b\n") << "S"
                                          << "K"
                                          << "a=b";
    QTest::newRow("key in another section is not seen") << QByteArray("[A]\nK=1\n[B]\n") << "B"
                                                        << "K"
                                                        << "<default>";
    QTest::newRow("missing section") << base << "Other"
                                     << "Name"
                                     << "<default>";
    // Asks for the name with its semicolon, to show that such a line is not stored as a key at
    // all.
    QTest::newRow("comment is no key") << QByteArray("[S]\n;K=1\n") << "S"
                                       << ";K"
                                       << "<default>";
    // A key that is present but empty yields an empty string and not the default; the default is
    // for keys that are absent.
    QTest::newRow("empty value is a value") << QByteArray("[S]\nK=\n") << "S"
                                            << "K"
                                            << "";
    // [S] and [s] are the same name, and a lookup takes the first match. Erasing a section, by
    // contrast, removes every section of that name, as eraseSectionLeavesNoStaleKeys() shows.
    QTest::newRow("first section of a repeated name")
        << QByteArray("[S]\nK=first\n[s]\nK=second\n") << "S"
        << "K"
        << "first";
    QTest::newRow("LF only") << QByteArray("[S]\nA=1\nK=v\n") << "S"
                             << "K"
                             << "v";
    QTest::newRow("CR LF, no final line end") << QByteArray("[S]\r\nA=1\r\nK=v") << "S"
                                              << "K"
                                              << "v";
    // The two rows mark both sides of the limit: 3000 characters are cut to the first 2047, and
    // exactly 2047 come back whole.
    const QString longValue = QString(3000, QLatin1Char('x'));
    QTest::newRow("value cut to 2047") << QByteArray("[S]\nK=" + longValue.toLatin1() + "\n") << "S"
                                       << "K" << QString(2047, QLatin1Char('x'));
    QTest::newRow("2047 exactly kept")
        << QByteArray("[S]\nK=" + QByteArray(2047, 'y') + "\n") << "S"
        << "K" << QString(2047, QLatin1Char('y'));
}

void TestIni::readString() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini = IniFile::fromText(QString::fromLatin1(file));
    // The default is a text that occurs in none of the files, so a missing key cannot be mistaken
    // for a value that was read.
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
}

// An invalid text is listed with 0 as its expected value, but that number is not compared; the
// body checks the default in its place.
void TestIni::parseInteger_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << "145" << true << 145;
    QTest::newRow("negative") << "-3" << true << -3;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("0x lower") << "0xff" << true << 255;
    QTest::newRow("0X upper") << "0XFF" << true << 255;
    QTest::newRow("dollar") << "$10" << true << 16;
    // Hex covers all 32 bits and is read as a signed pattern: 0x80000008 is 2147483656, and less
    // 4294967296 that gives -2147483640. The next row writes the same number in decimal, and
    // 0xFFFFFFFF becomes -1 by the same rule.
    QTest::newRow("window text as hex") << "0x80000008" << true << -2147483640;
    QTest::newRow("window text as decimal") << "-2147483640" << true << -2147483640;
    QTest::newRow("all bits") << "0xFFFFFFFF" << true << -1;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal, so the minimum
    // cannot be spelled directly.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    // Decimal numbers do not wrap as hex does: one above the maximum is invalid and not turned
    // into a negative number.
    QTest::newRow("above max") << "2147483648" << false << 0;
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
    // Nine hex digits need 33 bits, so the value is refused and not cut down to 0.
    QTest::newRow("hex too long") << "0x100000000" << false << 0;
    QTest::newRow("hex without digits") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    // A sign is accepted before decimal digits but not before a hex prefix.
    QTest::newRow("signed hex") << "-0x10" << false << 0;
    QTest::newRow("bad hex digit") << "0xFG" << false << 0;
    QTest::newRow("word") << "yes" << false << 0;
    QTest::newRow("trailing text") << "12abc" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    // Unicode counts this character as a digit, but only the plain digits 0 to 9 are accepted.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
}

void TestIni::parseInteger() {
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    const auto parsed = IniFile::parseInteger(value);
    QCOMPARE(parsed.has_value(), valid);
    // The parsed value may be read only if there is one; dereferencing an empty optional is
    // undefined.
    if (valid) {
        QCOMPARE(*parsed, expected);
    }
    // Through the file: blanks and quotes go first; an invalid value gives the default.
    const IniFile ini =
        IniFile::fromText(QStringLiteral("[S]\nK= \"%1\" \n").arg(value), QString());
    // 4242 is the expected value of no row, so getting it back proves that the default was used.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 4242),
             valid ? expected : 4242);
}

// Booleans go through the integer rules: any number except zero is true, and 0x0 counts as zero. A
// word such as "yes" is no number, so it gives whichever default the caller passed; the two rows
// with opposite defaults show that it is not simply read as false.
void TestIni::readBool_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("2 is true") << "2" << false << true;
    QTest::newRow("-1 is true") << "-1" << false << true;
    QTest::newRow("hex zero") << "0x0" << true << false;
    QTest::newRow("yes gives default false") << "yes" << false << false;
    QTest::newRow("yes gives default true") << "yes" << true << true;
    QTest::newRow("empty gives default") << "" << true << true;
}

void TestIni::readBool() {
    QFETCH(QString, value);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    const IniFile ini = IniFile::fromText(QStringLiteral("[S]\nK=%1\n").arg(value));
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), def), expected);
}

void TestIni::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray two = "[A]\r\nx=1\r\nKey=old\r\ny=2\r\n\r\n[B]\r\nz=3\r\n";
    // The line keeps its position but takes the caller's spelling of the key, so Key=old becomes
    // KEY=new. The section header stays [A] although the caller wrote "a".
    QTest::newRow("replaced in place, any case")
        << two << "a"
        << "KEY"
        << "new" << QByteArray("[A]\r\nx=1\r\nKEY=new\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    // A new key goes after the last key of its section, so the blank line goes on separating [A]
    // from [B].
    QTest::newRow("added at the end of its section, before the blank line")
        << two << "A"
        << "w"
        << "4" << QByteArray("[A]\r\nx=1\r\nKey=old\r\ny=2\r\nw=4\r\n\r\n[B]\r\nz=3\r\n");
    QTest::newRow("added to the last section") << two << "B"
                                               << "q"
                                               << "5" << QByteArray(two + "q=5\r\n");
    // The new header follows directly on the last line; no blank line is put in between.
    QTest::newRow("new section at the end") << two << "C"
                                            << "k"
                                            << "v" << QByteArray(two + "[C]\r\nk=v\r\n");
    QTest::newRow("empty document") << QByteArray() << "S"
                                    << "k"
                                    << "v" << QByteArray("[S]\r\nk=v\r\n");
    // CR and LF are replaced one by one, which gives two blanks between a and b. Left in, they
    // would split the value and turn "b" into a line of its own in the file.
    QTest::newRow("line breaks in a value become blanks")
        << QByteArray() << "S"
        << "k"
        << "a\r\nb" << QByteArray("[S]\r\nk=a  b\r\n");
}

void TestIni::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFile ini = IniFile::fromText(QString::fromLatin1(before));
    ini.writeString(section, key, value);
    // Compares the whole document, so lines that the write had no business with are checked as
    // well.
    QCOMPARE(ini.toBytes(), after);
}

void TestIni::eraseSectionLeavesNoStaleKeys() {
    // The section appears twice, in different case and with another one between, so that both
    // occurrences have to go.
    IniFile ini = IniFile::fromText(QStringLiteral(
        "[Servers]\nNumServers=3\nName0=a\nName1=b\nName2=c\n[Other]\nk=v\n[servers]\nName3=d\n"));
    ini.eraseSection(QStringLiteral("SERVERS"));
    // The first write creates the section again, now behind [Other] and in the caller's spelling;
    // the second adds to it. Without the erase, Name1 to Name3 would survive next to a NumServers
    // of 1.
    ini.writeInteger(QStringLiteral("Servers"), QStringLiteral("NumServers"), 1);
    ini.writeString(QStringLiteral("Servers"), QStringLiteral("Name0"), QStringLiteral("x"));
    QCOMPARE(ini.toBytes(),
             QByteArray("[Other]\r\nk=v\r\n[Servers]\r\nNumServers=1\r\nName0=x\r\n"));
    QCOMPARE(ini.keys(QStringLiteral("Servers")),
             QStringList({QStringLiteral("NumServers"), QStringLiteral("Name0")}));
}

void TestIni::saveKeepsUnknownLinesAndWritesCrLf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ZarnikCC.ini"));
    // The input has LF line ends, uneven spacing, a comment and a line without an equals sign. The
    // expected output differs in its line ends and in the one key written, and even the blank
    // after "bar" survives.
    QVERIFY(writeAll(path,
                     "; a comment\n[Custom]\nfoo = bar \n\n[General]\nUnknown=keep\n"
                     "AutoConnect=0\njunk line\n"));

    QString error;
    IniFile ini = IniFile::load(path, &error);
    QVERIFY(error.isEmpty());
    QVERIFY(ini.exists());
    // Uses other capitals than the file to show that the existing line is replaced where it
    // stands, before the junk line, and not added a second time.
    ini.writeBool(QStringLiteral("general"), QStringLiteral("autoconnect"), true);
    QVERIFY2(ini.save(&error), qPrintable(error));

    QCOMPARE(readAll(path), QByteArray("; a comment\r\n[Custom]\r\nfoo = bar \r\n\r\n[General]\r\n"
                                       "Unknown=keep\r\nautoconnect=1\r\njunk line\r\n"));
    const IniFile again = IniFile::load(path);
    // The line still holds blanks around the equals sign and after the value; they are dropped on
    // reading, not on saving.
    QCOMPARE(again.readString(QStringLiteral("Custom"), QStringLiteral("foo")),
             QStringLiteral("bar"));
    QCOMPARE(again.readBool(QStringLiteral("General"), QStringLiteral("AutoConnect"), false), true);
}

void TestIni::saveCreatesFileAndFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither of the two folders exists yet, so save() has to create them before it can write the
    // file.
    const QString path = dir.filePath(QStringLiteral("a/b/ZarnikCC.ini"));
    IniFile ini = IniFile::load(path);
    QVERIFY(!ini.exists());
    ini.writeInteger(QStringLiteral("Players"), QStringLiteral("Column0"), 20);
    QString error;
    QVERIFY2(ini.save(&error), qPrintable(error));
    // exists() was false after loading and turns true through the save, without loading again.
    QVERIFY(ini.exists());
    QCOMPARE(readAll(path), QByteArray("[Players]\r\nColumn0=20\r\n"));
}

void TestIni::missingFileReadsDefaults() {
    QTemporaryDir dir;
    // Filled beforehand so that the check below proves load() clears the text. A missing file
    // counts as empty and not as an error.
    QString error = QStringLiteral("stale");
    const IniFile ini = IniFile::load(dir.filePath(QStringLiteral("none.ini")), &error);
    QVERIFY(!ini.exists());
    QVERIFY(error.isEmpty());
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
    QVERIFY(!ini.hasSection(QStringLiteral("S")));
}

void TestIni::readOnlyFileIsReportedAndKept() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ZarnikCC.ini"));
    const QByteArray original = "[General]\r\nAutoConnect=0\r\n";
    QVERIFY(writeAll(path, original));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));

    IniFile ini = IniFile::load(path);
    // The change succeeds in memory; the failure is due at save(), which must return false and
    // name the file in its message.
    ini.writeBool(QStringLiteral("General"), QStringLiteral("AutoConnect"), true);
    QString error;
    QVERIFY(!ini.save(&error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(readAll(path), original);
    // QFile::permissions() also reports the rights of the current user in bits 0x0700. The mask
    // 0x7077 drops those and keeps owner, group and others, which are the three that were set.
    QCOMPARE(QFile::permissions(path) & QFileDevice::Permissions::fromInt(0x7077), readOnly);
    // Gives write permission back so the temporary folder can be removed; Windows refuses to
    // delete a read-only file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestIni::windows1252RoundTrip() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ZarnikCC.ini"));
    // 0x80 is the euro sign in Windows-1252, 0xE9 is e with acute; 0x81 has no character.
    const QByteArray bytes = "[S]\r\nK=\x80\xe9\x81\r\n";
    QVERIFY(writeAll(path, bytes));
    IniFile ini = IniFile::load(path);
    // The byte without a character is read as the code point of the same number, 0x81, so that
    // saving can turn it back into the same byte.
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K")),
             QString(QChar(0x20AC)) + QChar(0xE9) + QChar(0x81));
    // Checks the opposite direction with a newly written value: the euro sign, code point 0x20AC,
    // has to come out as the single byte 0x80.
    ini.writeString(QStringLiteral("S"), QStringLiteral("L"), QString(QChar(0x20AC)));
    QVERIFY(ini.save());
    QCOMPARE(readAll(path), bytes + "L=\x80\r\n");
}

// Each row gives the bytes on disk, the number of lines to be counted as damaged and the bytes
// after a save. A damaged line is dropped whole; its readable part is not rescued.
void TestIni::damagedLinesLeftOut_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("damaged");
    QTest::addColumn<QByteArray>("saved");
    // The length is given because the array would otherwise end at the NUL. It adds up to 5 bytes
    // for the header, 5 for K=1 and 9 for the bad line, 19 in all.
    QTest::newRow("NUL in a value")
        << QByteArray("[S]\r\nK=1\r\nBad=a\0b\r\n", 19) << 1 << QByteArray("[S]\r\nK=1\r\n");
    QTest::newRow("junk between lines")
        << QByteArray("[S]\r\n\x01\x02\xff\x1b[0m\r\nK=1\r\n\x7f\x05=\x03\r\n") << 2
        << QByteArray("[S]\r\nK=1\r\n");
    // A CR without LF does not end a line, so this is one damaged line and not two good ones.
    QTest::newRow("lone CR inside a line")
        << QByteArray("[S]\r\nK=1\r\nX=a\rb\r\n") << 1 << QByteArray("[S]\r\nK=1\r\n");
    // With its header gone, K=2 falls to the section above, and [S] then holds K twice. Reading
    // still gives 1, because the first occurrence counts, while the save keeps both lines.
    QTest::newRow("a header with junk is no header")
        << QByteArray("[S]\r\nK=1\r\n[T\x02]\r\nK=2\r\n") << 1
        << QByteArray("[S]\r\nK=1\r\nK=2\r\n");
    // Tab is a control character that is allowed, and bytes without a Windows-1252 character are
    // kept too, so nothing is counted and the file comes back byte for byte.
    QTest::newRow("tabs and undefined bytes are text")
        << QByteArray("[S]\r\nK=1\r\nT=\ta\t\r\nU=\x81\x8d\r\n") << 0
        << QByteArray("[S]\r\nK=1\r\nT=\ta\t\r\nU=\x81\x8d\r\n");
}

void TestIni::damagedLinesLeftOut() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, damaged);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ZarnikCC.ini"));
    QVERIFY(writeAll(path, bytes));
    IniFile ini = IniFile::load(path);
    // The cast gives both sides the same type, which QCOMPARE asks for.
    QCOMPARE(ini.damagedLines(), qsizetype(damaged));
    // The first good value wins over anything that follows in a damaged header.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 1);
    // Reading changes nothing on disk; a save writes the good lines only.
    QCOMPARE(readAll(path), bytes);
    QVERIFY(ini.save());
    QCOMPARE(readAll(path), saved);
}

// Supplies main() with a core application only: the INI code needs no windows, so the test also
// runs where there is no display.
QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
