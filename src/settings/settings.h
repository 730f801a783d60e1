// The live settings store: one field per setting of the options dialog, named by its
// configuration key. Every subsystem reads it at the moment it needs a value.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

#include "settings/link_defaults.h"
#include "settings/team_database_config.h"
#include "text/color_ref.h"

class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QObject* parent = nullptr);

    // Puts every field back to its initial value (the state when no configuration file exists).
    void resetToInitial();

    // General
    bool AutoConnect = false;
    bool AutoLogConsole = true;
    bool AutoReconnect = true;
    bool CommandCompletion = true;
    bool MinimizeToTray = false;
    // The user's choice; where the key really lives is the keeper's record.
    bool KeepKeyInKeyring = false;

    // Filters: the first nine form the event subscription.
    bool Info = true;
    bool Warn = true;
    bool Chat = true;
    bool Kick = true;
    bool Vote = true;
    bool ETPro = true;
    bool Kill = true;
    bool Rcon = false;
    bool Clog = false;
    bool ShowZRKHeadlines = false;

    // Console. `font` is the font label (edited); `consoleFont` is what the console uses, taken
    // over from the label at every settings load.
    FontSetting font{QStringLiteral("MS Sans Serif"), 8, colors::kWindowText};
    QString fontCaption = QCoreApplication::translate("Settings", "Current Font");
    FontSetting consoleFont{QStringLiteral("MS Sans Serif"), 8, colors::kWindowText};
    ColorSetting DefaultTextColor{colors::kWindowText, colors::kWindowText};
    ColorSetting InfoTextColor{colors::kWindowText, colors::kWindowText};
    ColorSetting KillsTextColor{colors::rgb(255, 0, 0), colors::rgb(255, 0, 0)};
    ColorSetting ChatTextColor{colors::rgb(0, 0, 255), colors::rgb(0, 0, 255)};
    ColorSetting KickTextColor{colors::rgb(255, 255, 0), colors::rgb(255, 255, 0)};
    ColorSetting ETProTextColor{colors::rgb(128, 0, 0), colors::rgb(128, 0, 0)};
    ColorSetting ConsoleLogColor{colors::rgb(0, 128, 0), colors::rgb(0, 128, 0)};
    ColorSetting ConsoleColor{colors::rgb(192, 192, 192), colors::rgb(192, 192, 192)};
    bool ShowTimestamp = true;
    bool PlayConsoleSound = false;
    bool FullColor = true;

    // Players. HighlightLevel is limited to 0..9 as its spin box is.
    int HighlightLevel = 1;
    QString HighlightTags;
    bool ShowPlayerStats = true;
    // Player names drawn in their game colours; off shows the codes as received.
    bool ColoredNames = true;
    // Widths of the player list's eight columns, saved only when the main window closes.
    QList<int> columnWidths{20, 145, 30, 25, 50, 50, 50, 30};

    // Notifications
    bool PlayNotificationSound = true;
    bool LoopNotificationSound = false;
    bool LoopNotificationSoundEnabled = true;
    QString NotificationSound;
    bool NotificationSoundEnabled = true;
    bool ShowNotificationMessagebox = true;
    bool NotifyOnSearchTag = false;
    QString NotificationTags;
    // [Reports] Words: a chat message starting with one of these is a player's report.
    QString ReportWords = QStringLiteral("!admin,!report");
    bool NotificationTagsEnabled = false;
    bool NotificationCaseSensitive = true;
    bool NotifyOnTCPUserConnect = false;
    bool NotifyOnCommunicationError = true;
    // Alerts also as desktop notifications (not in older files: off).
    bool ShowDesktopNotifications = false;

    // Teamspeak: the ports stay text as typed.
    bool EnableTSWatch = false;
    QString TSServerAddress;
    QString TSPort = QStringLiteral("8767");
    QString TSQueryPort = QStringLiteral("51234");
    bool TSSendEventsToGame = false;

    // Chat
    bool OpenWindow = true;

    // Links: the addresses the help menu and the about box open. Read from the file when it
    // names them; no control edits them and the options save leaves them as they are.
    QString BugReportUrl = QString::fromLatin1(AboutLinks::kBugReportUrl);
    QString AuthorMail = QString::fromLatin1(AboutLinks::kAuthorMail);
    QString DonationRecipient = QString::fromLatin1(AboutLinks::kDonationRecipient);

    // Team database: the shared PostgreSQL history. The password is in the clear in memory
    // only; a saved one that no key at hand opens stays in TeamDbSealedPass, written back as
    // it is until a new one is typed.
    bool TeamDbEnabled = false;
    QString TeamDbHost;
    int TeamDbPort = 5432;
    QString TeamDbName;
    QString TeamDbUser;
    QString TeamDbPass;
    QString TeamDbSealedPass;
    QString TeamDbSslMode = QStringLiteral("prefer");
    // The certificate that signs the server's (with it the mode defaults to verify-full), and
    // the client's own certificate and key where the server asks for one.
    QString TeamDbSslRootCert;
    QString TeamDbSslCert;
    QString TeamDbSslKey;
    TeamDatabaseConfig teamDatabase() const;
    // The days the servers' raw samples (and the 24-hour chart's minutes) are kept, in the
    // file and the team database; no control edits it.
    static constexpr int kStatsKeepDaysMin = 1;
    static constexpr int kStatsKeepDaysMax = 365;
    int StatsKeepDays = 14;

    // The enabling rules between fields, as the options dialog applies them on a change.
    void setPlayNotificationSound(bool on);
    void setShowNotificationMessagebox(bool on);
    void setNotifyOnSearchTag(bool on);
    void setHighlightLevel(int level);

    // The subscription's bits of the filter boxes; each connection leaves out the console log
    // (kConsoleLogBit) while its login lacks the right to it.
    int eventMask() const;
    static constexpr int kConsoleLogBit = 256;

    // Emitted by whoever changes fields in bulk (a load, the options dialog) so views refresh.
    void notifyChanged() { emit changed(); }

signals:
    void changed();
};
