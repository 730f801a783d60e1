// The "Player history" window: searches the history as the user types, lists the players found
// and shows the selected one's names, addresses and servers with their dates.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "history/player_history.h"

namespace Ui {
class Tfrm_PlayerHistory;
}
class HistoryTableModel;
class QSortFilterProxyModel;
class Watchlist;

class Tfrm_PlayerHistory : public QDialog {
    Q_OBJECT
public:
    // Quiet time after the last key before the search runs.
    static constexpr int kSearchDelayMs = 250;

    Tfrm_PlayerHistory(PlayerHistory& history, Watchlist& watchlist, QWidget* parent = nullptr);
    ~Tfrm_PlayerHistory() override;

    // The menu's "Player history": shows the window with the cursor in the search box.
    void popmen_PlayerHistoryClick();
    // The player list's "History of this player": searches him and selects him when found.
    void showPlayer(const MYPLAYERS& player);

    HistoryTableModel& model() const { return *m_model; }

signals:
    // "Export incident…" for the selected player.
    void exportIncidentRequested(const HistoryPlayer& player);
    // "Ban on all servers…" for the selected player (button or context menu).
    void teamBanRequested(const HistoryPlayer& player);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runSearch();
    void showResults(quint64 request, const QList<HistoryPlayer>& players);
    void showDetails(quint64 request, const HistoryDetails& details);
    void selectionChanged();
    const HistoryPlayer* selectedPlayer() const;
    void btn_WatchClick();
    void btn_ExportClick();
    void btn_TeamBanClick();
    void popupResultsMenu(const QPoint& pos);

    std::unique_ptr<Ui::Tfrm_PlayerHistory> ui;
    PlayerHistory& m_history;
    Watchlist& m_watchlist;
    HistoryTableModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTimer m_searchDelay;
    // Only the latest request's answer is shown.
    quint64 m_searchRequest = 0;
    quint64 m_detailsRequest = 0;
    // The player to select when the results arrive (from showPlayer).
    QString m_pendingKey;
    bool m_searched = false;
};
