// The "Statistics" window: one saved server or all, a period, and the charts and tables of the
// figures a StatsSource answers, each exported as PNG and CSV.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "stats/stats_types.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class StatsChart;
class StatsDaysChart;
class StatsHeatMap;
class StatsSeriesChart;
class StatsSource;
class StatsTableModel;

// A server the selector offers: its saved name and its key in the statistics.
struct StatsServerChoice {
    QString name;
    QString key;
};

class Tfrm_Statistics : public QDialog {
    Q_OBJECT

public:
    // The parts of the window, in the order of its tabs.
    enum class Part { Series, Heat, Maps, Days, Top };

    explicit Tfrm_Statistics(StatsSource& source, QWidget* parent = nullptr);

    // The selector's servers after "All servers"; the one chosen stays chosen where it remains.
    void setServers(const QList<StatsServerChoice>& servers);
    // "Now" for each question; the system clock unless a test sets one.
    void setClock(std::function<qint64()> now);
    // Shows the window on one server (its key; one not in the list is added) or all (empty),
    // and asks for its figures.
    void showFor(const QString& serverKey);
    void btn_RefreshClick();

    QString selectedServer() const;
    StatsRange selectedRange() const;
    bool loading() const { return m_loading; }
    const StatsReport& report() const { return m_report; }
    Part currentPart() const;
    void showPart(Part part);
    // The widget of a part, as PNG exports it.
    QWidget* partWidget(Part part) const;
    QString partCsv(Part part) const;

    void btn_ExportPngClick();
    void btn_ExportCsvClick();

private:
    void onFinished(quint64 request, const StatsReport& report);
    void apply(const StatsReport& report);
    void showStatus();
    void showValue(const QString& text);
    QString proposedName(const QString& suffix) const;
    std::optional<QString> askPath(const QString& caption, const QString& filter,
                                   const QString& suffix) const;

    StatsSource& m_source;
    std::function<qint64()> m_now;
    StatsReport m_report;
    quint64 m_pending = 0;
    bool m_loading = false;
    bool m_asking = false;
    std::optional<std::pair<quint64, StatsReport>> m_early;

    QComboBox* m_server;
    QComboBox* m_range;
    QPushButton* m_refresh;
    QLabel* m_status;
    QTabWidget* m_tabs;
    StatsSeriesChart* m_series;
    StatsHeatMap* m_heat;
    QTableView* m_maps;
    StatsDaysChart* m_days;
    QTableView* m_top;
    StatsTableModel* m_mapsModel;
    StatsTableModel* m_topModel;
    QLabel* m_value;
    QPushButton* m_exportPng;
    QPushButton* m_exportCsv;
};
