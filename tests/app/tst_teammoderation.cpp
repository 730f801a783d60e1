// Two programs of one team on the private PostgreSQL, each watching two add-on simulators
// started with the same seed (the same players on both): a ban made from a player seen on A is
// carried out on B once although both programs watch B, a lift takes the add-on's ban back
// once; a "!admin" line on A alerts in both programs and a claim in one settles the other's.
// A program here is the history with the terminal client's moderation over its two sessions.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "alerts/notifications.h"
#include "cli/cli_moderation.h"
#include "cli/cli_session.h"
#include "history/team_bans.h"
#include "history/team_program.h"
#include "history/team_reports.h"
#include "settings/settings.h"
#include "support/private_postgres.h"
#include "support/sim_process.h"
#include "support/test_files.h"
#include "text/timestamp.h"

namespace {

constexpr int kWaitMs = 20000;
const TeamDatabaseLimits kLimits{.connectTimeoutS = 2,
                                 .retryMs = 200,
                                 .statementTimeoutMs = 1500,
                                 .lockTimeoutMs = 500,
                                 .idleInTransactionMs = 30000,
                                 .answerTimeoutMs = 1000};

class EntriesView : public NotificationView {
public:
    QStringList entries;  // first row first
    void insertEntry(const QString& caption) override { entries.prepend(caption); }
    void appendEntry(const QString& caption) override { entries.append(caption); }
    void removeLastEntry() override { entries.removeLast(); }
    void clearEntries() override { entries.clear(); }
    bool isShown() const override { return true; }
    void showInFront() override {}
};

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

struct Program {
    TeamProgram team;
    Settings settings;
    CliModeration moderation{*team.history, [](const QByteArray&) {}};
    Notifications notifications{settings};
    EntriesView view;
    CliSession alpha{settings};
    CliSession bravo{settings};

    Program(const QString& path, const TeamDatabaseConfig& config) : team(path, config, kLimits) {
        settings.AutoReconnect = false;
        notifications.setView(&view);
        // As the window program's history windows wire them.
        QObject::connect(&moderation.reports(), &TeamReports::alert, &notifications,
                         [this](const QString& caption, const QString&) {
                             notifications.raiseAlert(MakeTimestamp() + QLatin1Char(' ') + caption);
                         });
        QObject::connect(
            &moderation.reports(), &TeamReports::claimed, &notifications,
            [this](const QString& caption) {
                notifications.settleAlert(MakeTimestamp() + QLatin1Char(' ') + caption);
            });
        moderation.attach(alpha, QStringLiteral("Alpha"));
        moderation.attach(bravo, QStringLiteral("Bravo"));
    }

    bool connect(const SimProcess& a, const SimProcess& b) {
        int answers = 0;
        for (CliSession* session : {&alpha, &bravo}) {
            session->setCredentials(QStringLiteral("admin"), QStringLiteral("admin"));
            QObject::connect(
                &session->players(), &PlayerList::playerListFinished, &session->players(),
                [&answers] { ++answers; }, Qt::SingleShotConnection);
        }
        alpha.open(QStringLiteral("127.0.0.1"), a.port.toInt());
        bravo.open(QStringLiteral("127.0.0.1"), b.port.toInt());
        return QTest::qWaitFor([&] { return answers == 2; }, kWaitMs);
    }

    bool close() {
        int closed = 0;
        alpha.closeThen([&] { ++closed; });
        bravo.closeThen([&] { ++closed; });
        return QTest::qWaitFor([&] { return closed == 2; }, kWaitMs);
    }
};

// Every session of both programs asks for its player list at once; true once all answered.
bool pollAll(const QList<CliSession*>& sessions) {
    int answers = 0;
    for (CliSession* session : sessions) {
        QObject::connect(
            &session->players(), &PlayerList::playerListFinished, &session->players(),
            [&answers] { ++answers; }, Qt::SingleShotConnection);
    }
    for (CliSession* session : sessions) {
        session->session().timer_PlayersTimer();
    }
    return QTest::qWaitFor([&] { return answers == sessions.size(); }, kWaitMs);
}

}  // namespace

class TestTeamModeration : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivatePostgres> m_postgres;
    QString m_skip;

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("ADDON_SIM").isEmpty()) {
            QSKIP("ADDON_SIM is set by ctest");
        }
        m_postgres = std::make_unique<PrivatePostgres>();
        if (!m_postgres->start(&m_skip)) {
            QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + m_skip));
        }
    }

    void twoProgramsTwoServers() {
        const TeamDatabaseConfig config = m_postgres->config(m_postgres->createDatabase());
        QTemporaryDir dir;
        const QString scenario = dir.filePath("report.scn");
        QVERIFY(writeAll(scenario,
                         "wait 200\nsend ZRK-CHAT: ^2Alice^7: !admin Cheater is aiming "
                         "through walls\n"));
        const QString recordA = dir.filePath("a.txt");
        const QString recordB = dir.filePath("b.txt");
        SimProcess simA;
        SimProcess simB;
        const QString sim = qEnvironmentVariable("ADDON_SIM");
        QVERIFY(simA.start(sim, {"--seed", "31", "--record", recordA, "--scenario", scenario}));
        QVERIFY(simB.start(sim, {"--seed", "31", "--record", recordB}));

        Program first(dir.filePath("first.sqlite"), config);
        Program second(dir.filePath("second.sqlite"), config);
        QVERIFY(first.team.settled());
        QVERIFY(second.team.settled());
        QVERIFY(first.connect(simA, simB));
        QVERIFY(second.connect(simA, simB));

        // The report on A: an alert in each program, once, and a claim in the second settles
        // the first's.
        for (Program* p : {&first, &second}) {
            QTRY_VERIFY_WITH_TIMEOUT(
                p->view.entries.filter(QStringLiteral("Report on Alpha by")).size() == 1, kWaitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(second.team.history->reports().size(), 1, kWaitMs);
        QCOMPARE(first.team.history->reports().size(), 1);
        second.moderation.reports().claim(second.team.history->reports().first().id,
                                          QStringLiteral("bert@pc"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !first.view.entries.filter(QStringLiteral("(claimed by bert@pc)")).isEmpty(), kWaitMs);
        QVERIFY(first.view.entries.first().contains(QStringLiteral("(claimed by bert@pc)")));

        // A player seen on A, banned on every server by the first program.
        MYPLAYERS target;
        for (const MYPLAYERS& p : first.alpha.players().rows()) {
            if (!isPlaceholderGuid(p.Guid)) {
                target = p;
                break;
            }
        }
        QVERIFY(!target.Guid.isEmpty());
        const bool onB = std::any_of(
            first.bravo.players().rows().cbegin(), first.bravo.players().rows().cend(),
            [&](const MYPLAYERS& p) { return p.Guid == target.Guid && p.Slot == target.Slot; });
        QVERIFY2(onB, "the same seed gives the same players");
        TeamBan ban;
        ban.id = teamban::newId();
        ban.guid = target.Guid.trimmed();
        ban.name = target.Name;
        ban.reason = QStringLiteral("Cheating");
        ban.createdBy = QStringLiteral("anna@desk");
        ban.createdAt = QDateTime::currentSecsSinceEpoch();
        ban.expiresAt = ban.createdAt + 86400;
        first.team.history->addBan(ban);
        QTRY_COMPARE_WITH_TIMEOUT(second.team.history->bans().size(), 1, kWaitMs);

        // Both programs see him on B in the same moment: one of them acts.
        const QString banLine = QStringLiteral("!ban %1 ").arg(target.Slot);
        QVERIFY(pollAll({&first.bravo, &second.bravo}));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(recordB).count(banLine), 1, kWaitMs);
        QVERIFY(pollAll({&first.alpha, &second.alpha, &first.bravo, &second.bravo}));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(recordA).count(banLine), 1, kWaitMs);
        QCOMPARE(fileText(recordB).count(banLine), 1);

        // Lifted in the second program: the add-on's ban goes on each server, once.
        second.team.history->liftBan(ban.id, QStringLiteral("bert@pc"));
        QTRY_VERIFY_WITH_TIMEOUT(first.team.history->bans().first().liftedAt > 0, kWaitMs);
        const QString unbanLine = QStringLiteral("unban ") + ban.guid;
        QVERIFY(pollAll({&first.alpha, &second.alpha, &first.bravo, &second.bravo}));
        QTRY_COMPARE_WITH_TIMEOUT(fileText(recordB).count(unbanLine), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(fileText(recordA).count(unbanLine), 1, kWaitMs);
        QVERIFY(pollAll({&first.alpha, &second.alpha, &first.bravo, &second.bravo}));
        QCOMPARE(fileText(recordB).count(banLine), 1);
        QCOMPARE(fileText(recordB).count(unbanLine), 1);
        QCOMPARE(first.team.problems.size() + second.team.problems.size(), 0);

        QVERIFY(first.close());
        QVERIFY(second.close());
    }
};

QTEST_GUILESS_MAIN(TestTeamModeration)
#include "tst_teammoderation.moc"
