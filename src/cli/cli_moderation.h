// The team's moderation in the terminal client: the player history (the file, and the team
// database the configuration names), the team bans enforced at each player list answer as the
// window program's pages enforce them, and players' reports shown and posted to the webhooks.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "alerts/webhook_presence.h"

class CliSession;
class PlayerHistory;
class Settings;
class TeamBans;
class TeamReports;
class WebhookSender;
struct TeamBan;
struct MYPLAYERS;

class CliModeration : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<void(const QByteArray&)>;

    // `history` is opened by the caller and outlives this; `status` takes the lines about
    // reports and about the history's trouble (stderr, or above the prompt).
    CliModeration(PlayerHistory& history, Writer status, QObject* parent = nullptr);
    ~CliModeration() override;

    void setReportWords(const QStringList& words);
    // Off: the bans are neither claimed nor enforced (reports still go on).
    void setEnforceBans(bool on) { m_enforceBans = on; }
    // Events go to these targets too; not owned. This program's sessions are its presence.
    void setWebhooks(WebhookSender* sender);
    // The session's server (saved as `savedName`, empty when not saved) is watched from now on.
    void attach(CliSession& session, const QString& savedName);

    TeamBans& bans() { return *m_bans; }
    TeamReports& reports() { return *m_reports; }

private:
    struct Watched {
        CliSession* session = nullptr;
        QString savedName;
        QString lastStatus;
        bool loggedIn = false;
    };
    Watched* watchedFor(const QString& serverKey);
    void enforce(const QString& serverKey, const MYPLAYERS& player, const TeamBan& ban);
    void lift(const QString& serverKey, const TeamBan& ban);
    void tell(const QString& text);

    PlayerHistory& m_history;
    Writer m_status;
    std::unique_ptr<TeamBans> m_bans;
    std::unique_ptr<TeamReports> m_reports;
    WebhookSender* m_webhooks = nullptr;
    // The servers this program's sessions are logged in to, and those of the team's other
    // programs as the history last heard from the team database.
    class TeamPresence : public AdminPresence {
    public:
        explicit TeamPresence(const PlayerHistory& history) : m_history(history) {}
        bool adminConnected(const QString& serverAddress) const override;

    private:
        const PlayerHistory& m_history;
    };
    void tellPresence();

    LocalAdminPresence m_presence;
    TeamPresence m_teamPresence{m_history};
    AnyAdminPresence m_anyPresence;
    QList<std::shared_ptr<Watched>> m_watched;
    bool m_enforceBans = true;
};

// The moderation of one stream or interactive run, as the configuration sets it up: the history
// beside the log folder with the INI's team database, the report words, the INI's webhooks.
struct CliModerationSetup {
    QString logDir;   // ends with "/"
    QString iniPath;  // the webhooks' section
    QString savedName;
    bool enforceBans = true;
};

class PasswordVault;

class CliModerationRun {
public:
    CliModerationRun(CliSession& session, const Settings& settings, const PasswordVault& vault,
                     const CliModerationSetup& setup, CliModeration::Writer status);
    ~CliModerationRun();

    CliModeration& moderation() { return *m_moderation; }
    PlayerHistory& history() { return *m_history; }

private:
    std::unique_ptr<PlayerHistory> m_history;
    std::unique_ptr<WebhookSender> m_webhooks;
    std::unique_ptr<CliModeration> m_moderation;
};
