// The terminal client's command line, server choice, rights check and completion, as tables.
#include <QTest>

#include "cli/cli_options.h"
#include "cli/cli_target.h"
#include "cli/command_completion.h"
#include "cli/oneshot_runner.h"

// Checks the parts of the client that decide things before anything is sent, with plain calls and
// no process, network or file. The command line is parsed into CliOptions, which together with the
// saved servers and the environment's password gives the target; further tables cover host:port
// texts, the rights check and completion. The target table feeds resolveTarget from the real
// parser, so it tests the two together. The declarations here let the enums be used as table
// columns.
Q_DECLARE_METATYPE(CliOptions::Action)
Q_DECLARE_METATYPE(CliOptions::Query)

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // Rows with A::Error use errorPart, and their query and commands are fillers that arguments
    // does not compare. The other rows leave errorPart empty.
    void arguments_data() {
        using A = CliOptions::Action;
        using Q = CliOptions::Query;
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<A>("action");
        QTest::addColumn<Q>("query");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("nothing: interactive")
            << QStringList{} << A::Interactive << Q::None << QStringList{} << QString();
        QTest::newRow("server and user") << QStringList{"Main", "-u", "admin"} << A::Interactive
                                         << Q::None << QStringList{} << QString();
        // -c and --command are the same option, and the commands keep the order in which they were
        // typed.
        QTest::newRow("two commands in order")
            << QStringList{"Main", "-c", "!kick 3 Teamkilling", "--command", "/bc hi"} << A::OneShot
            << Q::None << QStringList{"!kick 3 Teamkilling", "/bc hi"} << QString();
        QTest::newRow("query with json") << QStringList{"h:1", "--players", "--json"} << A::OneShot
                                         << Q::Players << QStringList{} << QString();
        // Commands and one query may share a run; the options hold them in separate fields.
        QTest::newRow("command then query") << QStringList{"-c", "!lock", "--bans"} << A::OneShot
                                            << Q::Bans << QStringList{"!lock"} << QString();
        QTest::newRow("follow json") << QStringList{"--follow", "--json"} << A::Follow << Q::None
                                     << QStringList{} << QString();
        // The query is expected as None although --players was given, so help drops the rest.
        QTest::newRow("help wins")
            << QStringList{"--players", "-h"} << A::Help << Q::None << QStringList{} << QString();
        QTest::newRow("version") << QStringList{"--version"} << A::Version << Q::None
                                 << QStringList{} << QString();
        // Other users of a machine can often see a process's arguments. The message therefore has
        // to say that a password does not belong there.
        QTest::newRow("password option refused")
            << QStringList{"Main", "--password=x"} << A::Error << Q::None << QStringList{}
            << QString("never taken as an argument");
        // The short form is refused too, and its message has to name the variable to use instead.
        QTest::newRow("-p refused") << QStringList{"-p", "x"} << A::Error << Q::None
                                    << QStringList{} << QString("ZARNIKCC_PASSWORD");
        QTest::newRow("two queries") << QStringList{"--who", "--bans"} << A::Error << Q::None
                                     << QStringList{} << QString("Only one of");
        QTest::newRow("follow with command") << QStringList{"--follow", "-c", "!lock"} << A::Error
                                             << Q::None << QStringList{} << QString("--follow");
        // JSON is a form of output for a query or for --follow; an interactive run has no use for
        // it.
        QTest::newRow("json alone")
            << QStringList{"--json"} << A::Error << Q::None << QStringList{} << QString("--json");
        // Zero is outside the allowed range, and text that is not a number has to give an error in
        // the next row, not the default.
        QTest::newRow("timeout zero") << QStringList{"--who", "--timeout", "0"} << A::Error
                                      << Q::None << QStringList{} << QString("--timeout");
        QTest::newRow("timeout not a number")
            << QStringList{"--who", "--timeout", "ten"} << A::Error << Q::None << QStringList{}
            << QString("--timeout");
        // The server protocol goes by lines, so the part after the break would arrive as a second
        // command of its own.
        QTest::newRow("command with a line break")
            << QStringList{"-c", "!say hi\r\n/userdel admin"} << A::Error << Q::None
            << QStringList{} << QString("one non-empty line");
        // Two spaces are not an empty text, so the check has to ignore white space.
        QTest::newRow("blank command") << QStringList{"-c", "  "} << A::Error << Q::None
                                       << QStringList{} << QString("one non-empty line");
        QTest::newRow("user with a space") << QStringList{"-u", "a b"} << A::Error << Q::None
                                           << QStringList{} << QString("one word");
        // One server is allowed, and the error has to name the word that was too many.
        QTest::newRow("two servers")
            << QStringList{"a", "b"} << A::Error << Q::None << QStringList{} << QString("b");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << A::Error << Q::None
                                        << QStringList{} << QString("frobnicate");
        QTest::newRow("missing value")
            << QStringList{"-u"} << A::Error << Q::None << QStringList{} << QString("u");
    }
    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(CliOptions::Action, action);
        QFETCH(CliOptions::Query, query);
        QFETCH(QStringList, commands);
        QFETCH(QString, errorPart);

        // The program's name goes first, as in QCoreApplication::arguments, and is not taken for a
        // server.
        const CliOptions options = parseCliArguments(QStringList{"zarnikcc-cli"} + args);
        QCOMPARE(options.action, action);
        if (action == CliOptions::Action::Error) {
            // Part of the message is enough, so the wording around it can change without breaking
            // the table.
            QVERIFY2(options.error.contains(errorPart), qPrintable(options.error));
            return;
        }
        QCOMPARE(options.query, query);
        QCOMPARE(options.commands, commands);
    }

    // Sets each option that takes a value together with --json in one call, so that a value
    // landing in the wrong field would show.
    void valuesKept() {
        const CliOptions options =
            parseCliArguments({"zarnikcc-cli", "--config", "/tmp/x.ini", "10.0.0.1:27960", "-u",
                               "mod", "--who", "--json", "--timeout", "3"});
        QCOMPARE(options.configFile, QString("/tmp/x.ini"));
        QCOMPARE(options.server, QString("10.0.0.1:27960"));
        QCOMPARE(options.user, QString("mod"));
        QVERIFY(options.json);
        QCOMPARE(options.timeoutSeconds, 3);
        // Without --timeout the limit is 10 seconds.
        QCOMPARE(parseCliArguments({"zarnikcc-cli", "--who"}).timeoutSeconds, 10);
    }

    // An empty host marks a text that is not an address; the port in those rows is not compared.
    void hostPort_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("v4") << "127.0.0.1:27960"
                            << "127.0.0.1" << 27960;
        QTest::newRow("name") << "game.example.org:1"
                              << "game.example.org" << 1;
        // The brackets are dropped from the host, and 65535 is the highest port there is.
        QTest::newRow("v6 in brackets") << "[::1]:65535"
                                        << "::1" << 65535;
        // A text that is no address can still be the name of a saved server, so this is an
        // ordinary result.
        QTest::newRow("saved name") << "Main server"
                                    << "" << 0;
        // Without brackets nobody can tell whether the last group is a port or a part of the
        // address, so the text is refused.
        QTest::newRow("bare v6") << "::1:27960"
                                 << "" << 0;
        QTest::newRow("port 0") << "host:0"
                                << "" << 0;
        QTest::newRow("port too big") << "host:65536"
                                      << "" << 0;
        // Common number conversions accept a plus sign, so the digits have to be checked
        // separately.
        QTest::newRow("port with sign") << "host:+80"
                                        << "" << 0;
        QTest::newRow("no host") << ":80"
                                 << "" << 0;
        QTest::newRow("no port") << "host:"
                                 << "" << 0;
    }
    void hostPort() {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto parsed = parseHostPort(text);
        QCOMPARE(parsed.has_value(), !host.isEmpty());
        if (parsed) {
            // The inner parentheses keep the comma between the braces from splitting the macro's
            // arguments.
            QCOMPARE(*parsed, (HostPort{host, port}));
        }
    }

    // An empty user marks a row that has to fail, and its address column then holds a part of the
    // error message.
    void target_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("envPassword");  // "<unset>" for none
        QTest::addColumn<QString>("address");      // host:port, or the error's part
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");  // "<ask>" when it must be asked for
        QTest::newRow("first saved server") << QStringList{} << "<unset>"
                                            << "10.0.0.1:27960"
                                            << "admin"
                                            << "secret";
        // The saved name is "Backup", so case is ignored. That server has no saved password, which
        // is why one has to be asked for.
        QTest::newRow("by name, any case") << QStringList{"backup"} << "<unset>"
                                           << "10.0.0.2:27961"
                                           << "mod"
                                           << "<ask>";
        // A typed address equal to a saved server's takes over that server's user and password.
        QTest::newRow("address lends the login") << QStringList{"10.0.0.1:27960"} << "<unset>"
                                                 << "10.0.0.1:27960"
                                                 << "admin"
                                                 << "secret";
        // The saved password belongs to "admin". With another user it must not be tried, so it has
        // to be asked for.
        QTest::newRow("other user: no saved password")
            << QStringList{"Main", "-u", "mod"} << "<unset>"
            << "10.0.0.1:27960"
            << "mod"
            << "<ask>";
        QTest::newRow("environment wins") << QStringList{"Main"} << "fromenv"
                                          << "10.0.0.1:27960"
                                          << "admin"
                                          << "fromenv";
        // No saved server lends a user here, and the password from the environment does not make
        // up for it. The message has to point to -u.
        QTest::newRow("unknown address needs a user") << QStringList{"192.168.1.1:1"} << "x"
                                                      << "-u"
                                                      << ""
                                                      << "";
        QTest::newRow("unknown address with user")
            << QStringList{"192.168.1.1:1", "-u", "bob"} << "<unset>"
            << "192.168.1.1:1"
            << "bob"
            << "<ask>";
        QTest::newRow("unknown name") << QStringList{"nope"} << "x"
                                      << "\"nope\""
                                      << ""
                                      << "";
    }
    void target() {
        QFETCH(QStringList, args);
        QFETCH(QString, envPassword);
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, password);
        // "Main" comes first and has a password; "Backup" has none. The rows count on both facts.
        const ServerList servers{{"Main", "10.0.0.1", 27960, "admin", "secret"},
                                 {"Backup", "10.0.0.2", 27961, "mod", ""}};
        const TargetResult result =
            resolveTarget(parseCliArguments(QStringList{"zarnikcc-cli"} + args), servers,
                          envPassword == "<unset>" ? QString() : envPassword);
        if (user.isEmpty()) {
            // A failed result is checked for its message alone, as there is no target to compare.
            QVERIFY(!result.ok);
            QVERIFY2(result.error.contains(address), qPrintable(result.error));
            return;
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.target.host + ':' + QString::number(result.target.port), address);
        QCOMPARE(result.target.user, user);
        // The marker "<ask>" is turned into the flag here, and the password itself is compared
        // only when it is known.
        QCOMPARE(result.target.needsPassword, password == "<ask>");
        if (password != "<ask>") {
            QCOMPARE(result.target.password, password);
        }
    }

    // The query column is an int that missingCommand casts back to the enum; the rows without a
    // query pass 0. An empty `missing` means that nothing is lacking.
    void missingCommand_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("query");
        QTest::addColumn<QString>("missing");
        QTest::newRow("held") << QStringList{"!kick 3 x", "/bc hello"} << 0 << "";
        // The slash before "!" marks the silent form. It needs the same right as "!kick", and
        // upper case makes no difference.
        QTest::newRow("silent form of a held command") << QStringList{"/!KICK 3"} << 0 << "";
        // Text that starts with neither "!" nor "/" is chat and is not looked up in the account's
        // list.
        QTest::newRow("chat text needs nothing") << QStringList{"hello all"} << 0 << "";
        // "/quit" passes although the account's list below does not have it.
        QTest::newRow("quit always") << QStringList{"/quit"} << 0 << "";
        // The first line is held and the second is not, so "!ban" is reported by its command word,
        // without the arguments.
        QTest::newRow("game command lacking")
            << QStringList{"!kick 3", "!ban 3 60 x"} << 0 << "!ban";
        // A query stands for the command it sends, so Bans has to be reported as "/banlist".
        QTest::newRow("query lacking")
            << QStringList{} << int(CliOptions::Query::Bans) << "/banlist";
        QTest::newRow("query held") << QStringList{} << int(CliOptions::Query::Who) << "";
    }
    void missingCommand() {
        QFETCH(QStringList, lines);
        QFETCH(int, query);
        QFETCH(QString, missing);
        // The list lacks "!ban" and "/banlist" on purpose; the failing rows depend on it.
        const QStringList account{"!kick", "/bc", "/who", "/listplayers", "/serverinfo"};
        // The check is called on the class itself, so it needs no runner and no connection.
        QCOMPARE(OneShotRunner::missingCommand(account, lines, CliOptions::Query(query)), missing);
    }

    void completion_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("game command") << "!ki" << QStringList{"!kick"};
        // The matches come in the order of the list given to completeCommand, where "!map" stands
        // before "!mute".
        QTest::newRow("several, list order") << "!m" << QStringList{"!map", "!mute"};
        // The match is given in the list's spelling, not as typed. "/bc" shares only the "/b" and
        // is left out.
        QTest::newRow("case ignored") << "/BA" << QStringList{"/banlist"};
        // The list has "!mute" without the slash; it is found by what follows the slash and gets
        // the slash back in the result.
        QTest::newRow("silent form") << "/!mu" << QStringList{"/!mute"};
        // "ki" would fit "kick", but without "!" or "/" it is chat text and is not completed.
        QTest::newRow("plain word") << "ki" << QStringList{};
        QTest::newRow("nothing fits") << "!zz" << QStringList{};
    }
    void completion() {
        QFETCH(QString, typed);
        QFETCH(QStringList, matches);
        QCOMPARE(completeCommand(typed, {"!kick", "!map", "!mute", "/banlist", "/bc"}), matches);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
