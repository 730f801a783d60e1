// The Statistics window's charts, painted with the palette's colours so they read the same in a
// light or dark theme and on every platform: players over time (average line, minimum–maximum
// band, gaps), the weekday × hour heat map and the players per day. Each one is focusable; the
// arrow keys and the mouse move a highlighted item whose exact values it reports.
#pragma once

#include <QList>
#include <QWidget>

#include "stats/stats_chart_model.h"
#include "stats/stats_types.h"

class StatsChart : public QWidget {
    Q_OBJECT

public:
    explicit StatsChart(QWidget* parent = nullptr);

    virtual int itemCount() const = 0;
    virtual QString itemText(int index) const = 0;
    // What the chart shows in one sentence: its description while nothing is highlighted.
    virtual QString summary() const = 0;
    int highlighted() const { return m_highlighted; }
    // -1 for none; other values are kept inside the items.
    void setHighlighted(int index);
    QString highlightText() const;

signals:
    void highlightChanged(const QString& text);

protected:
    // The item under a point, -1 for none.
    virtual int itemAt(QPoint point) const = 0;
    // How far a key moves the highlight; 0 for a key the chart leaves alone.
    virtual int stepFor(int key) const;
    // Where keyboard focus starts: the latest item worth reading.
    virtual int firstHighlight() const { return itemCount() - 1; }
    // Called after the data changed: the highlight is dropped.
    void dataChanged();

    void drawFrame(class QPainter& painter) const;
    QColor mix(QColor from, QColor to, double share) const;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_highlighted = -1;
};

class StatsSeriesChart : public StatsChart {
    Q_OBJECT

public:
    explicit StatsSeriesChart(QWidget* parent = nullptr);

    void setReport(const StatsReport& report);
    const QList<StatsBucket>& buckets() const { return m_series; }
    QList<int> gapIndexes() const { return statschart::gapIndexes(m_series); }

    int itemCount() const override { return int(m_series.size()); }
    QString itemText(int index) const override;
    QString summary() const override;
    QSize sizeHint() const override { return {720, 320}; }

protected:
    int itemAt(QPoint point) const override;
    int firstHighlight() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect plotRect() const;
    double xFor(const QRect& plot, qint64 ms) const;

    QList<StatsBucket> m_series;
    StatsRange m_range = StatsRange::Day;
    qint64 m_from = 0;
    qint64 m_to = 0;
    int m_top = 5;
};

class StatsHeatMap : public StatsChart {
    Q_OBJECT

public:
    explicit StatsHeatMap(QWidget* parent = nullptr);

    void setCells(const QList<StatsHeatCell>& cells);
    const statschart::HeatGrid& grid() const { return m_grid; }

    int itemCount() const override { return int(m_grid.size()); }
    QString itemText(int index) const override;
    QString summary() const override;
    QSize sizeHint() const override { return {720, 300}; }

protected:
    int itemAt(QPoint point) const override;
    int stepFor(int key) const override;
    int firstHighlight() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect gridRect() const;
    QColor cellColor(const StatsHeatCell& cell) const;

    statschart::HeatGrid m_grid;
    double m_maximum = 0;
};

class StatsDaysChart : public StatsChart {
    Q_OBJECT

public:
    explicit StatsDaysChart(QWidget* parent = nullptr);

    void setDays(const QList<StatsPlayerDay>& days);
    const QList<StatsPlayerDay>& days() const { return m_days; }

    int itemCount() const override { return int(m_days.size()); }
    QString itemText(int index) const override;
    QString summary() const override;
    QSize sizeHint() const override { return {720, 280}; }

protected:
    int itemAt(QPoint point) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect plotRect() const;

    QList<StatsPlayerDay> m_days;
    int m_top = 5;
};
