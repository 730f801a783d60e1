#include "app/stats_windows.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

#include "app/app_windows.h"
#include "app/frm_main.h"
#include "app/history_windows.h"
#include "app/server_page.h"
#include "history/player_history.h"
#include "session/addon_session.h"
#include "stats/frm_statistics.h"
#include "stats/stats_source.h"

namespace app {

namespace {

QPointer<Tfrm_Statistics> g_window;

// The history's own question and answer, as the window asks them.
class HistoryStatsSource : public StatsSource {
public:
    HistoryStatsSource(PlayerHistory& history, QObject* parent)
        : StatsSource(parent), m_history(history) {
        connect(
            &m_history, &PlayerHistory::statsFinished, this,
            [this](quint64 request, const StatsReport& report) { emit finished(request, report); });
    }

    quint64 request(const QString& server, StatsRange range, qint64 now) override {
        const quint64 id = m_history.requestStats(server, range, now);
        if (id != 0) {
            return id;
        }
        // No history at all: the window is told so instead of waiting for an answer.
        StatsReport report;
        report.server = server;
        report.range = range;
        report.error = QCoreApplication::translate("StatsWindows", "The history is not available.");
        const quint64 own = ++m_ownRequests | kOwnRequest;
        QMetaObject::invokeMethod(
            this, [this, own, report] { emit finished(own, report); }, Qt::QueuedConnection);
        return own;
    }

private:
    // Numbers of answers made here, apart from the history's own.
    static constexpr quint64 kOwnRequest = quint64(1) << 63;
    PlayerHistory& m_history;
    quint64 m_ownRequests = 0;
};

// As the samples are recorded under it.
QString serverKey(const QString& host, int port) {
    return historyServerName(host, port);
}

QList<StatsServerChoice> savedServers() {
    QList<StatsServerChoice> choices;
    for (const MYSERVERS& server : frm_Main->Servers) {
        choices.append({server.Name, serverKey(server.Host, server.Port)});
    }
    return choices;
}

void showStatistics() {
    g_window->setServers(savedServers());
    const AddonSession& session = frm_Main->currentPage().session();
    // A page that never had a server has port 0.
    const bool none = session.host().isEmpty() || session.port() <= 0;
    g_window->showFor(none ? QString() : serverKey(session.host(), session.port()));
}

}  // namespace

void createStatsWindows() {
    auto* source = new HistoryStatsSource(*historyWindows().history, frm_Main);
    g_window = new Tfrm_Statistics(*source, frm_Main);
    if (QAction* action = frm_Main->findChild<QAction*>(QStringLiteral("men_WinStatistics"))) {
        QObject::connect(action, &QAction::triggered, g_window, showStatistics);
    }
}

Tfrm_Statistics* statisticsWindow() {
    return g_window;
}

}  // namespace app
