// The TeamSpeak 2 answer parsers: the answers captured from two real servers, and odd rows.
#include <QTest>

#include "platform/textcodec.h"
#include "support/test_files.h"
#include "teamspeak/ts_query.h"

namespace {

// Gives a capture as the text the parser takes. The line ends are changed while it is still bytes,
// and with `crlf` false the file's own ends remain, so the same answer can be parsed in both
// forms.
QString capture(const QString& name, bool crlf) {
    QByteArray bytes = readAll(qEnvironmentVariable("TS2_CAPTURES") + QLatin1Char('/') + name);
    if (crlf) {
        bytes.replace("\n", "\r\n");
    }
    return textcodec::decodeAnsi(bytes);
}

// The field numbers in TS_CHANNEL count these columns from zero: "order" is Column3, "maxusers"
// Column4, "flags" Column6 and "password" Column7.
const QString kChannelHeader =
    QStringLiteral("id\tcodec\tparent\torder\tmaxusers\tname\tflags\tpassword\ttopic\r\n");
// Sixteen columns, with "nick" at index 14 and "loginname" at 15, which is Column15 of TS_PLAYER.
// The rows below must keep to this layout, or the name is read from the wrong place.
const QString kPlayerHeader = QStringLiteral(
    "p_id\tc_id\tps\tbs\tpr\tbr\tpl\tping\tlogintime\tidletime\tcprivs\tpprivs\tpflags\tip\tnick\t"
    "loginname\r\n");

}  // namespace

// All tests feed text straight into TSQuery or readNumber(); no process or connection is involved.
class TestTSQuery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariable("TS2_CAPTURES").isEmpty()) {
            QSKIP("TS2_CAPTURES is set by ctest");
        }
    }

    void capturedServers_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("lastPlayer");
        // Each server appears once per kind of line end with the same expected values, so the
        // parser must not leave a CR in any of the compared texts.
        for (const bool crlf : {false, true}) {
            const char* ending = crlf ? " CR LF" : " LF";
            QTest::addRow("Hamburg-Funk%s", ending)
                << "gameq1_hamburg-funk" << crlf << "Hamburg-Funk"
                << "Willkommen auf dem Hamburg-Funk Teamspeak Server" << 25 << 3
                << "CrosslinkCL5 FRN_hamburg-funk";
            // The server name begins with a control byte, kept as received.
            QTest::addRow("UBH%s", ending)
                << "gameq2_ubh" << crlf << "\x01Universal Br Hosting"
                << QString::fromUtf8(
                       "Bem-vindo ao UBH Teamspeak Server. F\u00f3rum link "
                       "www.universalbrhosting.com")
                << 20 << 20 << "G10 # THE MYTH";
        }
    }
    void capturedServers() {
        QFETCH(QString, server);
        QFETCH(bool, crlf);
        QFETCH(QString, serverName);
        QFETCH(QString, welcome);
        QFETCH(int, channels);
        QFETCH(int, players);
        QFETCH(QString, lastPlayer);
        TSQuery query(capture("si_" + server + ".txt", crlf),
                      capture("cl_" + server + ".txt", crlf),
                      capture("pl_" + server + ".txt", crlf));
        // ParseAll() fills the fields and the record lists, so nothing below means anything if it
        // fails; the check then returns at once.
        QVERIFY(query.ParseAll());
        QCOMPARE(query.ServerName, serverName);
        QCOMPARE(query.WelcomeMessage, welcome);
        QCOMPARE(query.ChannelRecords.size(), channels);
        // Compared before last() is called, because last() is not allowed on an empty list and a
        // wrong count returns here.
        QCOMPARE(query.PlayerRecords.size(), players);
        QCOMPARE(query.PlayerRecords.last().Name, lastPlayer);
        // Holds for every row and not just a sample: the quotes around the name are gone, and the
        // id was really read, as a text without digits would give 0.
        for (const TS_CHANNEL& channel : query.ChannelRecords) {
            QVERIFY(!channel.Name.startsWith(u'"') && !channel.Name.endsWith(u'"'));
            QVERIFY(channel.Id > 0);
        }
    }

    // Ties single columns to their fields with values that mostly differ, so a shift by one column
    // would be noticed.
    void hamburgFunkRecords() {
        TSQuery query(capture("si_gameq1_hamburg-funk.txt", true),
                      capture("cl_gameq1_hamburg-funk.txt", true),
                      capture("pl_gameq1_hamburg-funk.txt", true));
        QVERIFY(query.ParseAll());
        const TS_CHANNEL& first = query.ChannelRecords.first();
        QCOMPARE(first.Name, QStringLiteral("Funkraum"));
        QCOMPARE(first.Id, 1);
        QCOMPARE(first.Codec, 12);
        // -1 marks a channel without a parent, that is, one at the top level.
        QCOMPARE(first.ParentId, -1);
        QCOMPARE(first.Column3, 1100);
        QCOMPARE(first.Column4, 200);
        QCOMPARE(first.Column6, 2);
        QCOMPARE(first.Column7, 0);
        QCOMPARE(first.TrailingText, QStringLiteral("Funkverbindungen in die ganze Welt!"));
        // Windows-1252 bytes come out as their characters.
        QCOMPARE(query.ChannelRecords.at(1).TrailingText,
                 QString::fromUtf8("Hier kann ungest\u00f6rt geplaudert werden."));
        // A player row ends with a tab, so its last column (the login name) is read too.
        const TS_PLAYER& player = query.PlayerRecords.first();
        QCOMPARE(player.PlayerId, 6);
        QCOMPARE(player.ChannelId, 16);
        // The status stays text; the icon choice compares it as a string.
        QCOMPARE(player.Status, QStringLiteral("1"));
        QCOMPARE(player.Name, QStringLiteral("Flauschis-Freundin 110"));
        QCOMPARE(player.Column15, QStringLiteral("Flauschis-Freundin"));
    }

    // Most rows replace one of three well-formed answers and keep the others, so a difference in
    // the result comes from that answer. The name lists state what must have been read even where
    // `parsed` is false.
    void oddAnswers_data() {
        QTest::addColumn<QString>("serverInfo");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QString>("players");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QStringList>("channelNames");
        QTest::addColumn<QStringList>("playerNames");

        // The name is the second line, so the parser has to look for its key and cannot rely on a
        // fixed position.
        const QString si = QStringLiteral("server_id=1\r\nserver_name=Clan\r\nOK\r\n");
        // Nine columns, with an empty quoted topic at the end.
        const QString cl = kChannelHeader + "1\t12\t-1\t1\t20\t\"Lobby\"\t0\t0\t\"\"\r\nOK\r\n";
        const QString pl =
            kPlayerHeader +
            "7\t1\t0\t0\t0\t0\t0\t5\t10\t0\t0\t4\t0\t\"1.2.3.4\"\t\"Ann\"\t\"ann\"\t\r\n"
            "OK\r\n";
        QTest::newRow("plain") << si << cl << pl << true << "Clan" << QStringList{"Lobby"}
                               << QStringList{"Ann"};
        // Only the first equals sign separates key and value: "server_name=a=b==c" gives "a=b==c".
        // Splitting at every sign would lose part of the name.
        QTest::newRow("server name with equals signs")
            << "server_name=a=b==c\r\nOK\r\n"
            << cl << pl << true << "a=b==c" << QStringList{"Lobby"} << QStringList{"Ann"};
        QTest::newRow("no players: header and OK")
            << si << cl << kPlayerHeader + "OK\r\n"
            << true << "Clan" << QStringList{"Lobby"} << QStringList{};
        // The rows read before the missing "OK" are there, but the parse as a whole fails.
        QTest::newRow("rows complete but no final OK")
            << si << cl
            << kPlayerHeader + "7\t1\t0\t0\t0\t0\t0\t5\t10\t0\t0\t4\t0\t\"i\"\t\"Ann\"\t\r\n"
            << false << "Clan" << QStringList{"Lobby"} << QStringList{"Ann"};
        // An "OK" without a line break may be a cut answer, so it does not count as the end.
        QTest::newRow("OK without its line break")
            << si << cl << kPlayerHeader + "OK" << false << "Clan" << QStringList{"Lobby"}
            << QStringList{};
        // The player answer is well-formed, yet no player is read: a failed step ends ParseAll()
        // before the next one. The server name read earlier stays.
        QTest::newRow("empty channel answer stops the parse")
            << si << QString() << pl << false << "Clan" << QStringList{} << QStringList{};
        // The name was read before the missing "OK" was noticed, so it is kept while channels and
        // players stay empty.
        QTest::newRow("server information cut short")
            << "server_id=1\r\nserver_name=Clan\r\n"
            << cl << pl << false << "Clan" << QStringList{} << QStringList{};
        // ["Lob"by] loses its brackets and becomes "Lob"by, with the inner quotes kept. What is
        // removed depends on position and not on the character. The extra tabs after the topic
        // column do no harm.
        QTest::newRow("channel name keeps all but its first and last character")
            << si << kChannelHeader + "1\t0\t-1\t0\t0\t[\"Lob\"by]\t0\t0\tx\tmore\ttabs\r\nOK\r\n"
            << pl << true << "Clan" << QStringList{"\"Lob\"by"} << QStringList{"Ann"};
        // Four rows, one result. Row 1 has an empty name between its quotes, and row 2 a single
        // character, of which nothing remains. Row 4 stops right after its name. Row 3 has an
        // empty topic without quotes but all its tabs, and is kept.
        QTest::newRow("channel rows without a name are dropped")
            << si
            << kChannelHeader +
                   "1\t0\t-1\t0\t0\t\"\"\t0\t0\t\"\"\r\n2\t0\t-1\t0\t0\tx\t0\t0\t\r\n"
                   "3\t0\t-1\t0\t0\t\"NoTopic\"\t0\t0\t\r\n4\t0\t-1\t0\t0\t\"Short\"\r\nOK\r\n"
            << pl << true << "Clan" << QStringList{"NoTopic"} << QStringList{"Ann"};
        // Player names lose every quote, so "Quo"ted"" becomes Quoted, unlike channel names. Row 2
        // has no tab after the name and row 3 stops after seven columns; both are dropped without
        // failing the parse.
        QTest::newRow("player quotes dropped, short rows dropped")
            << si << cl
            << kPlayerHeader +
                   "1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\"ip\"\t\"Quo\"ted\"\"\t\r\n"
                   "2\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\"ip\"\t\"NoEndTab\"\r\n"
                   "3\t1\t0\t0\t0\t0\t0\r\nOK\r\n"
            << true << "Clan" << QStringList{"Lobby"} << QStringList{"Quoted"};
        // The three answers mix both kinds of line end and have blank lines in different places.
        // None of these may become a record or hide the final "OK".
        QTest::newRow("blank lines and LF only")
            << "server_name=Clan\n\n\nOK\n"
            << kChannelHeader + "\r\n\r\nOK\r\n"
            << "\nheader is skipped\nOK\n"
            << true << "Clan" << QStringList{} << QStringList{};
    }
    void oddAnswers() {
        QFETCH(QString, serverInfo);
        QFETCH(QString, channels);
        QFETCH(QString, players);
        QFETCH(bool, parsed);
        QFETCH(QString, serverName);
        QFETCH(QStringList, channelNames);
        QFETCH(QStringList, playerNames);
        TSQuery query(serverInfo, channels, players);
        // The result is compared first, but the lists are checked in failing rows too, since rows
        // read before a failure are to remain.
        QCOMPARE(query.ParseAll(), parsed);
        QCOMPARE(query.ServerName, serverName);
        QStringList names;
        for (const TS_CHANNEL& c : query.ChannelRecords) {
            names << c.Name;
        }
        QCOMPARE(names, channelNames);
        names.clear();
        for (const TS_PLAYER& p : query.PlayerRecords) {
            names << p.Name;
        }
        QCOMPARE(names, playerNames);
    }

    // The child comes before its parent in the answer. The parser keeps that order and stores just
    // the parent's id; building the hierarchy is left to buildTree().
    void subChannelsKeepAnswerOrder() {
        TSQuery query({},
                      kChannelHeader +
                          "5\t0\t2\t0\t0\t\"Sub\"\t0\t0\t\"\"\r\n"
                          "2\t0\t-1\t0\t0\t\"Top\"\t0\t0\t\"\"\r\nOK\r\n",
                      {});
        // The list parser is called alone, so the empty server answer, which would stop
        // ParseAll(), plays no part.
        QVERIFY(query.ParseChannelList());
        QCOMPARE(query.ChannelRecords.size(), 2);
        QCOMPARE(query.ChannelRecords.at(0).ParentId, 2);
        QCOMPARE(query.ChannelRecords.at(1).ParentId, -1);
    }

    // readNumber() has no way to report an error: text without leading digits gives 0, and a value
    // out of range gives the nearest limit. A caller cannot tell "abc" from "0".
    void lenientNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "8767" << 8767;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("plus sign") << "+12" << 12;
        QTest::newRow("leading blanks") << "   42" << 42;
        QTest::newRow("digits up to the first other character") << "12ab34" << 12;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        // The quote comes before the digit, so reading stops at once; quotes have to be removed
        // before a number is read.
        QTest::newRow("quoted") << "\"5\"" << 0;
        QTest::newRow("too large is clamped") << "99999999999" << 2147483647;
        // The smallest int is written as a subtraction because 2147483648 alone does not fit in an
        // int, and the minus sign would be applied only afterwards.
        QTest::newRow("too small is clamped") << "-99999999999" << int(-2147483647 - 1);
    }
    void lenientNumbers() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(tsquery::readNumber(text), value);
    }
};

// The parser needs no display, so the tests run under a QCoreApplication.
QTEST_GUILESS_MAIN(TestTSQuery)
#include "tst_tsquery.moc"
