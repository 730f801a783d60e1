// The administration answers' row parsers and the checks on values sent back to the add-on:
// real rows, short rows, rows without their separator.
#include <QTest>

#include "admin/admin_rows.h"
#include "admin/command_args.h"

using namespace adminrows;

// Checks the row parsers and value checks with literal input, without a server or window. Qt Test
// runs a slot such as userRow once for each row that userRow_data adds, and QFETCH finds a column
// by its exact name and type. The parsers return an optional, so the tests compare has_value()
// first. A failing QCOMPARE leaves the slot, which keeps the later access to row-> from touching
// an empty result.
class TestAdminRows : public QObject {
    Q_OBJECT
private slots:
    void userRow_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        // The run of blanks is padding: the name ends at the first one and the level starts after
        // the last, giving "admin" and "5".
        QTest::newRow("padded") << "ZRK-ANSWER-2 admin            5" << true << "admin"
                                << "5";
        QTest::newRow("one space") << "ZRK-ANSWER-2 bob 3" << true << "bob"
                                   << "3";
        // Only the gap after the name separates. The blank inside "level 3" belongs to the level
        // and has to survive.
        QTest::newRow("level with text") << "ZRK-ANSWER-2 bob  level 3" << true << "bob"
                                         << "level 3";
        // A name without a blank after it is refused, not returned with an empty level.
        QTest::newRow("no space") << "ZRK-ANSWER-2 lonely" << false << ""
                                  << "";
        QTest::newRow("tag only") << "ZRK-ANSWER-2" << false << ""
                                  << "";
        // Shorter than the tag itself, so a parser that skips a fixed tag length must check the
        // length first.
        QTest::newRow("short") << "ZRK" << false << ""
                               << "";
    }
    void userRow() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        const auto row = parseUserRow(line);
        QCOMPARE(row.has_value(), ok);
        if (ok) {
            QFETCH(QString, name);
            QFETCH(QString, level);
            QCOMPARE(row->name, name);
            QCOMPARE(row->level, level);
        }
    }

    void banRow_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QStringList>("fields");
        // The GUID runs up to the first blank after the tag. Colour codes such as ^3 stay in the
        // fields, unlike in the server info values below.
        QTest::newRow("five fields")
            << "ZRK-ANSWER-4 D5EFC3F8 \"^3Aim ^7Bot\" \"Wallhack\" \"2024-05-12 22:39:27\" "
               "\"admin\" \"never\""
            << true << "D5EFC3F8"
            << QStringList{"^3Aim ^7Bot", "Wallhack", "2024-05-12 22:39:27", "admin", "never"};
        // Quotes pair up from left to right: "n" is the first field, y and the blank lie outside,
        // and the closing pair gives an empty field. It is kept so that later fields would not
        // move to another position.
        QTest::newRow("text outside quotes ignored")
            << "ZRK-ANSWER-4 AB x\"n\"y \"\"" << true << "AB" << QStringList{"n", ""};
        // A missing closing quote costs only that field; the GUID and the fields already closed
        // still make a row.
        QTest::newRow("open field dropped")
            << "ZRK-ANSWER-4 AB \"n\" \"unfinished" << true << "AB" << QStringList{"n"};
        // A blank after the GUID is enough for a row, even if no quoted field follows.
        QTest::newRow("no fields") << "ZRK-ANSWER-4 AB plain" << true << "AB" << QStringList{};
        QTest::newRow("no space") << "ZRK-ANSWER-4 \"Bob\"" << false << "" << QStringList{};
        QTest::newRow("tag only") << "ZRK-ANSWER-4" << false << "" << QStringList{};
    }
    void banRow() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        const auto row = parseBanRow(line);
        QCOMPARE(row.has_value(), ok);
        if (ok) {
            QFETCH(QString, guid);
            QFETCH(QStringList, fields);
            QCOMPARE(row->guid, guid);
            QCOMPARE(row->fields, fields);
        }
    }

    void serverInfoRow_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The value loses its colour codes: "^1Red ^7Server" becomes "Red Server".
        QTest::newRow("host with colours")
            << "ZRK-ANSWER-5 sv_hostname\t^1Red ^7Server" << true << "sv_hostname"
            << "Red Server";
        // A tab with nothing behind it is a valid empty value, while a missing tab, as in "no tab"
        // below, refuses the row.
        QTest::newRow("empty value") << "ZRK-ANSWER-5 g_needpass\t" << true << "g_needpass"
                                     << "";
        QTest::newRow("value keeps tabs after the first")
            << "ZRK-ANSWER-5 version\tET 2.60b\tlinux" << true << "version"
            << "ET 2.60b\tlinux";
        QTest::newRow("no tab") << "ZRK-ANSWER-5 mapname oasis" << false << ""
                                << "";
        QTest::newRow("tag only") << "ZRK-ANSWER-5" << false << ""
                                  << "";
    }
    void serverInfoRow() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        const auto row = parseServerInfoRow(line);
        QCOMPARE(row.has_value(), ok);
        if (ok) {
            QFETCH(QString, key);
            QFETCH(QString, value);
            QCOMPARE(row->key, key);
            QCOMPARE(row->value, value);
        }
    }

    // One table serves both parsers: the campaign column picks which one runs, and an empty name
    // stands for a refused row, so there is no separate ok column.
    void mapAndCampaignRows_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("campaign");
        QTest::addColumn<QString>("name");
        QTest::newRow("map") << "ZRK-ANSWER-6 maps/oasis.bsp" << false << "oasis";
        QTest::newRow("map one letter") << "ZRK-ANSWER-6 maps/x.bsp" << false << "x";
        // Taking "maps/" and ".bsp" away leaves nothing, and an empty map name is refused.
        QTest::newRow("map nothing left") << "ZRK-ANSWER-6 maps/.bsp" << false << "";
        QTest::newRow("map short") << "ZRK-ANSWER-6 oasis" << false << "";
        QTest::newRow("campaign") << "ZRK-ANSWER-7 cmpgn_northafrica" << true << "northafrica";
        QTest::newRow("campaign trailing blanks")
            << "ZRK-ANSWER-7 cmpgn_europe  " << true << "europe";
        QTest::newRow("campaign short") << "ZRK-ANSWER-7 cmpgn" << true << "";
    }
    void mapAndCampaignRows() {
        QFETCH(QString, line);
        QFETCH(bool, campaign);
        QFETCH(QString, name);
        const auto row = campaign ? parseCampaignRow(line) : parseMapRow(line);
        QCOMPARE(row.has_value(), !name.isEmpty());
        if (row) {
            QCOMPARE(*row, name);
        }
    }

    void whoRow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("user");
        QTest::newRow("real") << "Slot 1: admin (level 5, 127.0.0.1)" << true << "1"
                              << "admin (level 5, 127.0.0.1)";
        QTest::newRow("two digits") << "Slot 12: mod" << true << "12"
                                    << "mod";
        QTest::newRow("colon in the user") << "Slot 3: a:b" << true << "3"
                                           << "a:b";
        QTest::newRow("no colon") << "Slot 1 admin" << false << ""
                                  << "";
        // The colon is at index 2, before the place where the slot starts in "Slot 1:" (index 5).
        QTest::newRow("colon too early") << "Sl: admin" << false << ""
                                         << "";
        // An empty slot refuses the row, but an empty user does not, as "Slot 4:" below shows.
        QTest::newRow("empty slot") << "Slot : admin" << false << ""
                                    << "";
        QTest::newRow("nothing after colon") << "Slot 4:" << true << "4"
                                             << "";
    }
    void whoRow() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const auto row = parseWhoRow(text);
        QCOMPARE(row.has_value(), ok);
        if (ok) {
            QFETCH(QString, slot);
            QFETCH(QString, user);
            QCOMPARE(row->slot, slot);
            QCOMPARE(row->user, user);
        }
    }

    void commandArgs_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("word");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("text");
        // The three checks are independent: "bob_2" is a word and a text but no number, while "17"
        // passes all three.
        QTest::newRow("word") << "bob_2" << true << false << true;
        QTest::newRow("digits") << "17" << true << true << true;
        QTest::newRow("empty") << "" << false << false << false;
        QTest::newRow("space") << "two words" << false << false << true;
        QTest::newRow("tab") << "a\tb" << false << false << false;
        // A line break fails even the widest check, isText, so a value stays within one line.
        QTest::newRow("line feed") << "bob\n/quit" << false << false << false;
        QTest::newRow("carriage return") << "bob\r" << false << false << false;
        // U+0085 lies above ASCII, so a check for codes below 0x20 alone would let it through.
        QTest::newRow("C1 control") << QString(QChar(0x85)) << false << false << false;
        QTest::newRow("non-ASCII letters") << QString::fromUtf8("Grüße") << true << false << true;
        // A number is digits only; the sign makes "-3" a plain word.
        QTest::newRow("signed number") << "-3" << true << false << true;
    }
    void commandArgs() {
        QFETCH(QString, value);
        QFETCH(bool, word);
        QFETCH(bool, number);
        QFETCH(bool, text);
        QCOMPARE(commandargs::isWord(value), word);
        QCOMPARE(commandargs::isNumber(value), number);
        QCOMPARE(commandargs::isText(value), text);
    }

    // A refused value is named without its control bytes.
    void refusalMessageShowsValueSafely() {
        const QString message =
            commandargs::notAWordMessage(QStringLiteral("GUID"), QStringLiteral("AB\r\n/quit"));
        QVERIFY(!message.contains(QLatin1Char('\r')));
        QVERIFY(!message.contains(QLatin1Char('\n')));
        QVERIFY(message.contains(QStringLiteral("\"AB?") + QStringLiteral("?/quit\"")));
    }
};

// No widget is created here, so the variant without a GUI application is enough.
QTEST_GUILESS_MAIN(TestAdminRows)
#include "tst_adminrows.moc"
