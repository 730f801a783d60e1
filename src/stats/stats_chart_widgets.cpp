/*
 * Paints three charts of player figures: a line with its minimum–maximum band over time, a
 * weekday-by-hour heat map and stacked bars per day. Each setter stores its data and works out the
 * scale before it calls dataChanged, which drops the old highlight and repaints. The shared base
 * turns keys, mouse moves and focus into the index of a highlighted item, and passes that item's
 * text to the accessible description and to listeners through highlightChanged. A chart supplies
 * the item texts, the hit test and its drawing. Painting and hit testing take their rectangle from
 * the same function, so what the pointer finds matches what is drawn.
 */
#include "stats/stats_chart_widgets.h"

#include <QAccessible>
#include <QDateTime>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/plain_tooltip.h"

namespace {

// The common margin in pixels. The plot rectangles and the places of legends and labels are both
// worked out from it, so they move together when it changes.
constexpr int kPad = 8;

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// A small swatch and its caption, left to right from `x`; returns where the next one starts.
int legendItem(QPainter& painter, int x, int y, const QBrush& swatch, const QString& text) {
    const QFontMetrics fm = painter.fontMetrics();
    // Centres the 10-pixel swatch on the text line: with a font 16 pixels high it starts 3 pixels
    // down. The caption below is placed by the font's ascent because drawText takes a baseline
    // when given a point.
    const QRect box(x, y + (fm.height() - 10) / 2, 14, 10);
    painter.fillRect(box, swatch);
    painter.drawText(QPoint(box.right() + 5, y + fm.ascent()), text);
    return box.right() + 5 + fm.horizontalAdvance(text) + 16;
}

// The player axis: grid lines and their numbers left of the plot.
void drawPlayerAxis(QPainter& painter, const QRect& plot, int top, const QPalette& palette) {
    const QFontMetrics fm = painter.fontMetrics();
    const QLocale locale;
    for (int value : statschart::playerAxisMarks(top)) {
        // Zero lies on the plot's bottom edge and y falls as the value grows: with a top of 40 and
        // a plot 200 pixels high, 8 is drawn 40 pixels above the bottom. The top must not be 0;
        // playerAxisTop gives at least 5.
        const int y = plot.bottom() - int(std::lround(double(value) / top * plot.height()));
        painter.setPen(QPen(withAlpha(palette.color(QPalette::Text), 50), 1, Qt::DotLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(palette.color(QPalette::Text));
        const QString label = locale.toString(value);
        painter.drawText(QRect(0, y - fm.height() / 2, plot.left() - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

// Measures the top value, normally the widest number on the axis, and adds the margin and the 4
// pixels that drawPlayerAxis leaves between a number and the plot.
int axisWidth(const QFontMetrics& fm, int top) {
    return fm.horizontalAdvance(QLocale().toString(top)) + kPad + 4;
}

}  // namespace

// --- StatsChart ----------------------------------------------------------------------------

StatsChart::StatsChart(QWidget* parent) : QWidget(parent) {
    // Lets the chart take the focus by Tab as well as by click, which the arrow keys depend on.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends mouse moves only while a button is held, and the highlight would
    // not follow the pointer.
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMinimumSize(360, 200);
}

void StatsChart::setHighlighted(int index) {
    // A negative index or an empty chart means no highlight, kept as -1; an index past the end
    // becomes the last item.
    const int wanted = itemCount() == 0 || index < 0 ? -1 : std::min(index, itemCount() - 1);
    // The mouse reports many moves within one item; stopping here keeps them from repainting the
    // chart and announcing the same text again.
    if (wanted == m_highlighted) {
        return;
    }
    m_highlighted = wanted;
    const QString text = highlightText();
    // A screen reader reads the chart's description: it follows the highlighted item.
    setAccessibleDescription(text.isEmpty() ? summary() : text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    update();
    emit highlightChanged(text);
}

QString StatsChart::highlightText() const {
    return m_highlighted >= 0 ? itemText(m_highlighted) : QString();
}

void StatsChart::dataChanged() {
    // The old index belongs to the old data, so it is reset here directly: setHighlighted would
    // return early if nothing was highlighted, and the summary would stay that of the old data.
    // Call this only after the new data is stored, since summary() reads it.
    m_highlighted = -1;
    setAccessibleDescription(summary());
    emit highlightChanged(QString());
    updateGeometry();
    update();
}

// Tells how many items a key moves the highlight; 0 means that the key does not move it, and
// keyPressEvent then hands the event on. The heat map has its own steps.
int StatsChart::stepFor(int key) const {
    switch (key) {
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Right:
            return 1;
        case Qt::Key_PageUp:
            return -10;
        case Qt::Key_PageDown:
            return 10;
        default:
            return 0;
    }
}

void StatsChart::keyPressEvent(QKeyEvent* event) {
    const int count = itemCount();
    if (count == 0) {
        // Keys the chart has no use for go to QWidget, which leaves them unaccepted, so the parent
        // window still gets keys such as Escape.
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Home) {
        setHighlighted(0);
        return;
    }
    if (event->key() == Qt::Key_End) {
        setHighlighted(count - 1);
        return;
    }
    const int step = stepFor(event->key());
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing highlighted, the first press only picks the starting item and the step is not
    // applied. The clamp matters because setHighlighted reads a negative index as "none": Page Up
    // from item 3 gives -7 and must end on item 0, not clear the highlight.
    const int from = m_highlighted < 0 ? firstHighlight() : m_highlighted + step;
    setHighlighted(std::clamp(from, 0, count - 1));
}

void StatsChart::mouseMoveEvent(QMouseEvent* event) {
    const int index = itemAt(event->position().toPoint());
    // Off the items the last highlight is kept, so its values can still be read after the pointer
    // has left the plot.
    if (index >= 0) {
        setHighlighted(index);
    }
    QWidget::mouseMoveEvent(event);
}

bool StatsChart::event(QEvent* event) {
    // The tooltip follows the pointer and leaves the highlight alone. Returning true on both paths
    // ends the handling here; off an item the event is also ignored and a tooltip still showing is
    // hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = itemAt(help->pos());
        if (index >= 0) {
            QToolTip::showText(help->globalPos(), tooltips::plain(itemText(index)), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void StatsChart::focusInEvent(QFocusEvent* event) {
    // Gives someone arriving by keyboard an item to start from, but keeps one already chosen. The
    // update is needed even then, because the frame changes with the focus.
    if (m_highlighted < 0 && itemCount() > 0) {
        setHighlighted(firstHighlight());
    }
    update();
    QWidget::focusInEvent(event);
}

void StatsChart::focusOutEvent(QFocusEvent* event) {
    // Only the frame changes here; the highlight survives the loss of focus.
    update();
    QWidget::focusOutEvent(event);
}

void StatsChart::drawFrame(QPainter& painter) const {
    // The focus shows as the theme's highlight round the chart.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid),
                        hasFocus() ? 2 : 1));
    // A rectangle drawn with a one-pixel pen reaches one pixel beyond its width and height, so it
    // is shrunk to keep the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

// A share of 0 gives the first colour and 1 the second: a channel going from 1.0 to 0.2 is 0.6 at
// one half. Shares beyond that range are clamped, and the result is opaque whatever the alpha of
// the inputs.
QColor StatsChart::mix(QColor from, QColor to, double share) const {
    share = std::clamp(share, 0.0, 1.0);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// --- StatsSeriesChart ----------------------------------------------------------------------

StatsSeriesChart::StatsSeriesChart(QWidget* parent) : StatsChart(parent) {}

void StatsSeriesChart::setReport(const StatsReport& report) {
    m_series = report.series;
    m_range = report.range;
    m_from = report.from;
    m_to = report.to;
    // Buckets may stick out of the period asked for, so the axis is widened to hold them whole: a
    // period from 10:20 whose first bucket starts at 10:00 is drawn from 10:00. This relies on the
    // series being in time order.
    if (!m_series.isEmpty()) {
        m_from = std::min(m_from, m_series.first().start);
        m_to = std::max(m_to, m_series.last().start + m_series.last().seconds * 1000);
    }
    m_top = statschart::playerAxisTop(statschart::highestMaximum(m_series));
    dataChanged();
}

QString StatsSeriesChart::itemText(int index) const {
    return index >= 0 && index < m_series.size() ? statschart::bucketText(m_series[index])
                                                 : QString();
}

QString StatsSeriesChart::summary() const {
    // The bucket count goes in as the number that selects the plural form of the translation,
    // while the gaps and the highest maximum fill %1 and %2.
    const int gaps = int(statschart::gapIndexes(m_series).size());
    return tr("%n bucket(s), %1 not watched, at most %2 players", nullptr, int(m_series.size()))
        .arg(gaps)
        .arg(statschart::highestMaximum(m_series));
}

int StatsSeriesChart::firstHighlight() const {
    // The latest bucket somebody watched.
    for (int i = int(m_series.size()) - 1; i >= 0; --i) {
        if (!m_series[i].isGap()) {
            return i;
        }
    }
    // When all the buckets are gaps, the last one is taken, so the keyboard still has a place to
    // start.
    return itemCount() - 1;
}

// Leaves room for the axis numbers on the left, the legend above and the time labels below. It
// depends on the font, the widget's size and the axis top, so it is worked out at each call rather
// than stored.
QRect StatsSeriesChart::plotRect() const {
    const QFontMetrics fm = fontMetrics();
    const int legend = fm.height() + kPad;
    return QRect(QPoint(axisWidth(fm, m_top), kPad + legend),
                 QPoint(width() - 1 - 2 * kPad, height() - 1 - fm.height() - 2 * kPad));
}

double StatsSeriesChart::xFor(const QRect& plot, qint64 ms) const {
    // A period without length would divide by zero; everything is then put at the left edge.
    // Otherwise the time is scaled in proportion: in a 480-pixel plot of 24 hours, a moment 6
    // hours in lies 120 pixels from the left.
    if (m_to <= m_from) {
        return plot.left();
    }
    return plot.left() + double(ms - m_from) / double(m_to - m_from) * plot.width();
}

int StatsSeriesChart::itemAt(QPoint point) const {
    const QRect plot = plotRect();
    if (m_series.isEmpty() || point.x() < plot.left() || point.x() > plot.right() ||
        point.y() < plot.top() || point.y() > plot.bottom()) {
        return -1;
    }
    // The inverse of xFor, from a pixel back to a time. The checks above have already ruled out a
    // plot without width.
    const qint64 at =
        m_from + qint64(double(point.x() - plot.left()) / plot.width() * double(m_to - m_from));
    // The buckets are in time order: the last one starting at or before the point.
    const auto after = std::upper_bound(
        m_series.cbegin(), m_series.cend(), at,
        [](qint64 time, const StatsBucket& bucket) { return time < bucket.start; });
    // No bucket starts at or before the point, so the first one answers for the space ahead of it.
    // Otherwise the search stops one past the wanted bucket: with starts at 0, 60 and 120, the
    // time 60 finds the third, and stepping back gives index 1.
    if (after == m_series.cbegin()) {
        return 0;
    }
    return int(std::distance(m_series.cbegin(), after)) - 1;
}

// Paints from back to front: legend and axes, hatched gaps, bands and lines, then the highlight
// and the frame. Moving a step changes what covers what.
void StatsSeriesChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor line = pal.color(QPalette::Highlight);
    const QRect plot = plotRect();
    const QFontMetrics fm = painter.fontMetrics();

    painter.setPen(text);
    int x = plot.left();
    x = legendItem(painter, x, kPad, line, tr("Average"));
    x = legendItem(painter, x, kPad, withAlpha(line, 80), tr("Minimum–maximum"));
    legendItem(painter, x, kPad, QBrush(withAlpha(text, 90), Qt::BDiagPattern), tr("Not watched"));

    drawPlayerAxis(painter, plot, m_top, pal);

    // The time axis in local time; a label that would run into the previous one is left out.
    painter.setPen(text);
    // Far enough left for the first label to pass the spacing test wherever it falls.
    int lastRight = -1000;
    for (const statschart::TimeMark& mark : statschart::timeMarks(m_from, m_to, m_range)) {
        const int mx = int(std::lround(xFor(plot, mark.at)));
        // Each mark keeps its tick even when its label is left out below.
        painter.drawLine(mx, plot.bottom(), mx, plot.bottom() + 4);
        const int w = fm.horizontalAdvance(mark.label);
        // Keeps the labels at both ends inside the widget instead of centring them on their ticks
        // at the cost of cut-off text.
        const int left = std::clamp(mx - w / 2, 0, width() - w);
        if (left > lastRight + 6) {
            painter.drawText(QPoint(left, plot.bottom() + 6 + fm.ascent()), mark.label);
            lastRight = left + w;
        }
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    const auto yFor = [&](double value) { return plot.bottom() - value / m_top * plot.height(); };
    // Half the bucket in milliseconds: 3600 seconds times 500 is 1,800,000, or 30 minutes after
    // the start. Points sit at the middle because a bucket's figures stand for its whole length.
    const auto centre = [&](const StatsBucket& b) { return xFor(plot, b.start + b.seconds * 500); };
    // Gaps: the time nobody watched, hatched, with no line through it.
    for (int index : statschart::gapIndexes(m_series)) {
        const StatsBucket& b = m_series[index];
        const QRectF span(QPointF(xFor(plot, b.start), plot.top()),
                          QPointF(xFor(plot, b.start + b.seconds * 1000), plot.bottom()));
        painter.fillRect(span, QBrush(withAlpha(text, 60), Qt::BDiagPattern));
    }
    for (const statschart::Run& run : statschart::watchedRuns(m_series)) {
        QPolygonF band;
        QPolygonF average;
        if (run.first == run.last) {
            // One bucket alone: its band and line across its own width.
            const StatsBucket& b = m_series[run.first];
            const double left = xFor(plot, b.start);
            // At least 2 pixels wide, so a short bucket in a long period does not vanish.
            const double right = std::max(left + 2, xFor(plot, b.start + b.seconds * 1000));
            band << QPointF(left, yFor(b.maximum)) << QPointF(right, yFor(b.maximum))
                 << QPointF(right, yFor(b.minimum)) << QPointF(left, yFor(b.minimum));
            average << QPointF(left, yFor(b.average)) << QPointF(right, yFor(b.average));
        } else {
            // The outline runs along the maxima from left to right and, in the next loop, back
            // along the minima from right to left. Taking both in the same direction would make
            // the polygon cross itself.
            for (int i = run.first; i <= run.last; ++i) {
                band << QPointF(centre(m_series[i]), yFor(m_series[i].maximum));
                average << QPointF(centre(m_series[i]), yFor(m_series[i].average));
            }
            for (int i = run.last; i >= run.first; --i) {
                band << QPointF(centre(m_series[i]), yFor(m_series[i].minimum));
            }
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(line, 80));
        painter.drawPolygon(band);
        painter.setPen(QPen(line, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(average);
    }
    // The index fits the series because dataChanged clears it whenever a new report is set.
    if (highlighted() >= 0) {
        const StatsBucket& b = m_series[highlighted()];
        const double hx = centre(b);
        painter.setPen(QPen(text, 1, Qt::DashLine));
        painter.drawLine(QPointF(hx, plot.top()), QPointF(hx, plot.bottom()));
        // A gap has no average to mark, so it gets the dashed line without the dot.
        if (!b.isGap()) {
            painter.setPen(QPen(text, 2));
            painter.setBrush(line);
            painter.drawEllipse(QPointF(hx, yFor(b.average)), 4, 4);
        }
    }
    drawFrame(painter);
}

// --- StatsHeatMap --------------------------------------------------------------------------

StatsHeatMap::StatsHeatMap(QWidget* parent)
    : StatsChart(parent), m_grid(statschart::heatGrid({})) {}

void StatsHeatMap::setCells(const QList<StatsHeatCell>& cells) {
    m_grid = statschart::heatGrid(cells);
    // The maximum is taken from the finished grid, not from the cells passed in, so a cell dropped
    // for being out of bounds cannot stretch the colour scale.
    m_maximum = statschart::heatMaximum(m_grid);
    dataChanged();
}

QString StatsHeatMap::itemText(int index) const {
    return index >= 0 && index < itemCount() ? statschart::heatCellText(m_grid[size_t(index)])
                                             : QString();
}

QString StatsHeatMap::summary() const {
    return tr("Average players by weekday and hour, at most %1")
        .arg(statschart::playersText(m_maximum));
}

// The grid is stored day after day, so 24 cells make one weekday up or down. Left from hour 0 goes
// to hour 23 of the day before. The page keys give 0 here and are passed on.
int StatsHeatMap::stepFor(int key) const {
    switch (key) {
        case Qt::Key_Up:
            return -24;
        case Qt::Key_Down:
            return 24;
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Right:
            return 1;
        default:
            return 0;
    }
}

int StatsHeatMap::firstHighlight() const {
    // The busiest hour.
    int best = 0;
    for (int i = 0; i < itemCount(); ++i) {
        if (m_grid[size_t(i)].watchedSeconds > 0 &&
            m_grid[size_t(i)].average > m_grid[size_t(best)].average) {
            best = i;
        }
    }
    return best;
}

QRect StatsHeatMap::gridRect() const {
    const QFontMetrics fm = fontMetrics();
    int dayWidth = 0;
    // The widest short day name in the user's language sets the left margin, so that the row
    // labels fit in any locale.
    for (int day = 1; day <= 7; ++day) {
        dayWidth =
            std::max(dayWidth, fm.horizontalAdvance(QLocale().dayName(day, QLocale::ShortFormat)));
    }
    const int legend = fm.height() + 3 * kPad;
    return QRect(QPoint(dayWidth + 2 * kPad, kPad + fm.height() + 4),
                 QPoint(width() - 1 - 2 * kPad, height() - 1 - legend));
}

QColor StatsHeatMap::cellColor(const StatsHeatCell& cell) const {
    // A maximum of 0 means that there is nothing to scale by, and the share stays 0. The colour
    // starts at 0.08 so that an hour watched with nobody playing still stands out from the
    // background; half the maximum gives 0.08 + 0.46 = 0.54.
    const double share = m_maximum > 0 ? cell.average / m_maximum : 0;
    return mix(palette().color(QPalette::Base), palette().color(QPalette::Highlight),
               0.08 + 0.92 * share);
}

int StatsHeatMap::itemAt(QPoint point) const {
    const QRect grid = gridRect();
    if (!grid.contains(point) || grid.width() <= 0 || grid.height() <= 0) {
        return -1;
    }
    // Scales the pixel to a column: 50 pixels into a grid 480 wide gives 50 * 24 / 480 = 2, the
    // hour from 02:00. Rows work the same way from 0, hence the day + 1 for heatIndex, whose
    // weekdays start at 1.
    const int hour = std::min(23, (point.x() - grid.left()) * 24 / grid.width());
    const int day = std::min(6, (point.y() - grid.top()) * 7 / grid.height());
    return statschart::heatIndex(day + 1, hour);
}

void StatsHeatMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QRect grid = gridRect();
    const QFontMetrics fm = painter.fontMetrics();
    const QLocale locale;
    // Each edge is computed from the whole width, so rounding does not add up across the row: at
    // 500 pixels the first cells run from 0 to 20 and from 20 to 41. QRect includes its right and
    // bottom pixels, so taking off 2 leaves one free pixel between neighbours.
    const auto cellRect = [&](int day, int hour) {
        const int left = grid.left() + hour * grid.width() / 24;
        const int right = grid.left() + (hour + 1) * grid.width() / 24;
        const int top = grid.top() + (day - 1) * grid.height() / 7;
        const int bottom = grid.top() + day * grid.height() / 7;
        return QRect(QPoint(left, top), QPoint(right - 2, bottom - 2));
    };
    painter.setPen(text);
    // When two digits and 6 pixels of space do not fit in a column, only every third hour is
    // labelled: 00, 03, 06 and so on.
    const int every = fm.horizontalAdvance(QStringLiteral("00")) + 6 > grid.width() / 24 ? 3 : 1;
    for (int hour = 0; hour < 24; hour += every) {
        const QRect cell = cellRect(1, hour);
        painter.drawText(QRect(cell.left(), kPad, cell.width(), fm.height()), Qt::AlignCenter,
                         QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    }
    for (int day = 1; day <= 7; ++day) {
        const QRect row = cellRect(day, 0);
        painter.drawText(QRect(kPad, row.top(), grid.left() - 2 * kPad, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         locale.dayName(day, QLocale::ShortFormat));
    }
    const QBrush never(withAlpha(text, 90), Qt::BDiagPattern);
    // The position comes from the cell's own weekday and hour, which heatGrid fills in for missing
    // cells too.
    for (const StatsHeatCell& cell : m_grid) {
        const QRect r = cellRect(cell.weekday, cell.hour);
        if (cell.watchedSeconds > 0) {
            painter.fillRect(r, cellColor(cell));
        } else {
            painter.fillRect(r, pal.color(QPalette::Base));
            painter.fillRect(r, never);
        }
    }
    // Drawn after all the cells so that none covers it; the outline is moved out by one pixel into
    // the space between them.
    if (highlighted() >= 0) {
        const StatsHeatCell& cell = m_grid[size_t(highlighted())];
        painter.setPen(QPen(text, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(cell.weekday, cell.hour).adjusted(-1, -1, 1, 1));
    }

    // The legend: the colour scale from none to the busiest hour, and the never-watched hatch.
    const int y = grid.bottom() + 2 * kPad;
    painter.setPen(text);
    const QString low = locale.toString(0);
    const QString high = statschart::playersText(m_maximum);
    painter.drawText(QPoint(grid.left(), y + fm.ascent()), low);
    const QRect scale(grid.left() + fm.horizontalAdvance(low) + 6, y + 2, 160, fm.height() - 4);
    QLinearGradient gradient(scale.topLeft(), scale.topRight());
    // Both ends of the scale come from cellColor, the function that paints the cells, so the
    // legend stays true when the colour rule or the theme changes.
    gradient.setColorAt(0, cellColor(StatsHeatCell{}));
    StatsHeatCell busiest;
    busiest.average = m_maximum;
    gradient.setColorAt(1, cellColor(busiest));
    painter.fillRect(scale, gradient);
    painter.drawText(QPoint(scale.right() + 6, y + fm.ascent()), tr("%1 players").arg(high));
    legendItem(painter, scale.right() + 6 + fm.horizontalAdvance(tr("%1 players").arg(high)) + 20,
               y, never, tr("Never watched"));
    drawFrame(painter);
}

// --- StatsDaysChart ------------------------------------------------------------------------

StatsDaysChart::StatsDaysChart(QWidget* parent) : StatsChart(parent) {}

void StatsDaysChart::setDays(const QList<StatsPlayerDay>& days) {
    m_days = days;
    int highest = 0;
    for (const StatsPlayerDay& day : m_days) {
        // The bar is as high as new and returning players together, while the highlight's outline
        // is as high as the unique ones, so the axis must hold the larger. With 12 unique, 5 new
        // and 9 returning, 14 counts and the axis ends at 15.
        highest = std::max({highest, day.unique, day.newPlayers + day.returning});
    }
    m_top = statschart::playerAxisTop(highest);
    dataChanged();
}

QString StatsDaysChart::itemText(int index) const {
    return index >= 0 && index < m_days.size() ? statschart::dayText(m_days[index]) : QString();
}

QString StatsDaysChart::summary() const {
    return tr("Unique players on %n day(s)", nullptr, int(m_days.size()));
}

QRect StatsDaysChart::plotRect() const {
    const QFontMetrics fm = fontMetrics();
    return QRect(QPoint(axisWidth(fm, m_top), 2 * kPad + fm.height()),
                 QPoint(width() - 1 - 2 * kPad, height() - 1 - fm.height() - 2 * kPad));
}

int StatsDaysChart::itemAt(QPoint point) const {
    const QRect plot = plotRect();
    if (m_days.isEmpty() || point.x() < plot.left() || point.x() > plot.right() ||
        point.y() < plot.top() || point.y() > plot.bottom()) {
        return -1;
    }
    // Every day owns an equal slot over the full height of the plot, so the space beside or above
    // a bar counts as that day. With 30 days on 600 pixels, a point 45 pixels in gives 45 * 30 /
    // 600 = 2, the third day.
    return std::min(int(m_days.size()) - 1,
                    int((point.x() - plot.left()) * m_days.size() / std::max(1, plot.width())));
}

void StatsDaysChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor fresh = pal.color(QPalette::Highlight);
    // Returning players in a lighter shade of the same colour: told apart in any theme.
    const QColor returning = mix(pal.color(QPalette::Base), fresh, 0.45);
    const QRect plot = plotRect();
    const QFontMetrics fm = painter.fontMetrics();
    const QLocale locale;

    painter.setPen(text);
    int x = plot.left();
    x = legendItem(painter, x, kPad, returning, tr("Returning players"));
    legendItem(painter, x, kPad, fresh, tr("New players"));
    drawPlayerAxis(painter, plot, m_top, pal);

    const int count = int(m_days.size());
    if (count > 0) {
        const double slot = double(plot.width()) / count;
        // Bars take four fifths of their slot, but at least one pixel, so a long period does not
        // thin them to nothing.
        const double bar = std::max(1.0, slot * 0.8);
        const int labelWidth = fm.horizontalAdvance(QStringLiteral("00 MMM")) + 10;
        // Labels only as many days as fit: a label of 50 pixels over slots of 20 needs 2.5 slots,
        // so every third day gets one.
        const int every = std::max(1, int(std::ceil(labelWidth / slot)));
        const auto yFor = [&](int value) {
            return plot.bottom() - double(value) / m_top * plot.height();
        };
        for (int i = 0; i < count; ++i) {
            const StatsPlayerDay& day = m_days[i];
            const double left = plot.left() + i * slot + (slot - bar) / 2;
            // Returning players stand on the baseline and new ones on top of them: with 9
            // returning and 5 new, the parts run from 0 to 9 and from 9 to 14.
            const QRectF old(QPointF(left, yFor(day.returning)), QPointF(left + bar, yFor(0)));
            const QRectF young(QPointF(left, yFor(day.returning + day.newPlayers)),
                               QPointF(left + bar, yFor(day.returning)));
            painter.fillRect(old, returning);
            painter.fillRect(young, fresh);
            if (i == highlighted()) {
                painter.setPen(QPen(text, 2));
                painter.setBrush(Qt::NoBrush);
                // The lower bound of 0 keeps the outline from turning over below the baseline if
                // the count were negative.
                painter.drawRect(QRectF(QPointF(left - 1, yFor(std::max(day.unique, 0)) - 1),
                                        QPointF(left + bar + 1, yFor(0) + 1)));
            }
            if (i % every == 0) {
                // Set again for each label, since the highlight above leaves a thicker pen behind.
                painter.setPen(text);
                const QString label = locale.toString(day.day, QStringLiteral("d MMM"));
                painter.drawText(QRectF(left + bar / 2 - labelWidth / 2.0, plot.bottom() + 4,
                                        labelWidth, fm.height()),
                                 Qt::AlignCenter, label);
            }
        }
    }
    painter.setPen(text);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    drawFrame(painter);
}
