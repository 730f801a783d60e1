#include "console/console_pipeline.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/platform.h"
#include "text/color_codes.h"
#include "text/timestamp.h"

namespace {

const QString kConsoleSound = QStringLiteral("Sound/hit.wav");

// Plain text in one colour: raw telnet mode, or all codes already stripped.
void setSingleRun(ConsoleLine& out, const QString& text, QRgb color) {
    out.text = text;
    out.runs.clear();
    if (!text.isEmpty()) {
        out.runs.append(ColorRun{0, text.size(), color});
    }
}

// The runs of `line` that fall within [from, to), moved to start at 0.
QList<ColorRun> runsWithin(const QList<ColorRun>& runs, qsizetype from, qsizetype to) {
    QList<ColorRun> out;
    for (const ColorRun& run : runs) {
        const qsizetype start = std::max(run.start, from);
        const qsizetype end = std::min(run.start + run.length, to);
        if (end > start) {
            out.append(ColorRun{start - from, end - start, run.color});
        }
    }
    return out;
}

// The headlines by kind, made once: every line is compared with its own.
const QString& headlineOf(ConsoleKind kind) {
    static const std::array<QString, 11> texts = [] {
        std::array<QString, 11> made;
        for (std::size_t k = 0; k < made.size(); ++k) {
            made[k] = ConsoleKindHeadline(ConsoleKind(k));
        }
        return made;
    }();
    return texts[std::size_t(kind)];
}

}  // namespace

QRgb ColorRefToRgb(ColorRef color, QRgb systemText) {
    const auto value = static_cast<quint32>(color);
    if (value & 0x80000000u) {
        return systemText;
    }
    return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

ConsolePipeline::ConsolePipeline(Settings& settings, ConsoleView& view, ConsoleHost& host,
                                 QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_view(view),
      m_host(host),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_stampSecond(std::numeric_limits<qint64>::min()),
      m_lookFont(settings.consoleFont.name),
      m_lookSize(settings.consoleFont.size) {}

const QString& ConsolePipeline::timestampAt(qint64 msecs) {
    // Formatting the time is the costliest step of a line; it changes once a second.
    const qint64 second = msecs / 1000;
    if (second != m_stampSecond) {
        m_stampSecond = second;
        m_stamp = MakeTimestamp(QDateTime::fromMSecsSinceEpoch(msecs).time());
    }
    return m_stamp;
}

void ConsolePipeline::WriteConsoleLine(const QString& line) {
    // 1. Hold: nothing else happens to a held line until it is replayed.
    if (m_paused) {
        PausedLines.append(line);
        return;
    }
    const qint64 now = m_clock();
    const bool fullColor = m_settings.FullColor;

    // 2. and 3. Colour, and strip unless all codes are displayed.
    QString shown;
    QRgb color;
    ConsoleKind kind = ConsoleKind::Ordinary;
    if (TelnetMode) {
        shown = line;
        color = kTelnetText;
    } else {
        ColorRef kindColor = 0;
        shown = ClassifyConsoleLine(line, m_settings, m_host, kindColor, timestampAt(now), &kind);
        color = m_host.resolveColor(kindColor);
        if (!fullColor) {
            shown = StripColorCodes(shown);
        }
    }

    // 4. Notify, with the line as it stands (no timestamp yet) and as it arrived.
    m_host.NotifyConsoleLine(shown, line);

    // 5. Timestamp.
    if (m_settings.ShowTimestamp) {
        const QString& stamp = timestampAt(now);
        QString stamped;
        stamped.reserve(stamp.size() + 1 + shown.size());
        stamped.append(stamp).append(QLatin1Char(' ')).append(shown);
        shown = std::move(stamped);
    }

    // 6. Focus: typing goes on in the input box.
    if (m_view.hasKeyboardFocus()) {
        m_host.focusInputBox();
    }

    // 7. Draw.
    bool trailingCaret = false;
    if (TelnetMode || !fullColor) {
        setSingleRun(m_line, shown, color);
    } else {
        trailingCaret = ParseColorCodesInto(shown, color, m_line);
    }
    draw(m_line);

    // 8. One-time scroll of a fresh console; the range is read only while it matters.
    if (ConsoleFresh && m_view.scrollMaximum() > 100) {
        m_view.scrollToEnd();
        ConsoleFresh = false;
    }

    // 9. The log gets no codes. The drawn text is the stripped text except for a trailing
    // lone caret, which drawing keeps and stripping drops.
    if (fullColor) {
        if (TelnetMode) {
            shown = StripColorCodes(shown);
        } else {
            shown = m_line.text;
            if (trailingCaret) {
                shown.chop(1);
            }
        }
    }

    // The headline and the codes were looked at once here; automation reads them back.
    const QString& headline = headlineOf(kind);
    if (!TelnetMode && kind != ConsoleKind::Ordinary && line.startsWith(headline)) {
        m_drawn.received = line;
        m_drawn.kind = kind;
        m_drawn.plain = shown;
        m_drawn.bodyStart = (m_settings.ShowTimestamp ? timestampAt(now).size() + 1 : 0) +
                            (m_settings.ShowZRKHeadlines ? headline.size() : 0);
    } else {
        m_drawn.received.clear();
    }

    // 10. Log.
    if (m_settings.AutoLogConsole) {
        m_host.WriteLogLine(shown);
    }

    // 11. Sound.
    if (m_settings.PlayConsoleSound) {
        Platform::instance().playSound(kConsoleSound);
    }
}

bool ConsolePipeline::lastDrawn(const QString& line, ConsoleKind* kind,
                                QStringView* plainBody) const {
    if (m_drawn.received.isNull() || line.size() != m_drawn.received.size() ||
        line.constData() != m_drawn.received.constData() ||
        m_drawn.bodyStart > m_drawn.plain.size()) {
        return false;
    }
    *kind = m_drawn.kind;
    *plainBody = QStringView(m_drawn.plain).sliced(m_drawn.bodyStart);
    return true;
}

void ConsolePipeline::draw(const ConsoleLine& line) {
    // Notices may carry line feeds of their own; the view takes one line at a time.
    if (!line.text.contains(QLatin1Char('\n'))) {
        m_view.appendLine(line);
        return;
    }
    qsizetype from = 0;
    while (true) {
        const qsizetype feed = line.text.indexOf(QLatin1Char('\n'), from);
        const qsizetype end = feed < 0 ? line.text.size() : feed;
        qsizetype textEnd = end;
        if (textEnd > from && line.text[textEnd - 1] == QLatin1Char('\r')) {
            --textEnd;
        }
        m_view.appendLine(
            ConsoleLine{line.text.mid(from, textEnd - from), runsWithin(line.runs, from, textEnd)});
        if (feed < 0) {
            break;
        }
        from = feed + 1;
    }
}

void ConsolePipeline::setPaused(bool on) {
    if (on == m_paused) {
        return;
    }
    m_paused = on;
    emit pausedChanged(on);
    if (!on) {
        // Taken out first: a line held again during the replay stays held, in order.
        const QStringList held = std::exchange(PausedLines, QStringList());
        for (const QString& line : held) {
            WriteConsoleLine(line);
        }
    }
}

void ConsolePipeline::ClearConsole() {
    m_view.clear();
    ConsoleFresh = true;
}

void ConsolePipeline::ClearForNewConnection() {
    m_view.clear();
    ConsoleFresh = true;
    m_view.resetScrollRange();
}

void ConsolePipeline::ApplyLook() {
    if (TelnetMode) {
        m_view.setLook(m_lookFont, m_lookSize, kTelnetText, kTelnetBackground);
        return;
    }
    m_lookFont = m_settings.consoleFont.name;
    m_lookSize = m_settings.consoleFont.size;
    m_view.setLook(m_lookFont, m_lookSize, m_host.resolveColor(m_settings.DefaultTextColor.applied),
                   m_host.resolveColor(m_settings.ConsoleColor.applied));
}

void ConsolePipeline::redit_ConsoleSelectionChange() {
    // Collapsing the selection reports a change of its own.
    if (FindMode || m_inSelectionChange) {
        return;
    }
    m_inSelectionChange = true;
    const QString selected = m_view.selectedText();
    if (!selected.trimmed().isEmpty()) {
        Platform::instance().setClipboardText(selected);
        m_host.focusInputBox();
    }
    m_view.collapseSelection();
    m_inSelectionChange = false;
}

void ConsolePipeline::redit_ConsoleMouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::LeftButton) {
        setPaused(true);
    } else if (button == Qt::RightButton) {
        m_host.popupConsoleMenu(globalPos);
        m_host.focusInputBox();
    }
}

void ConsolePipeline::redit_ConsoleMouseUp(Qt::MouseButton button) {
    if (button != Qt::LeftButton) {
        return;
    }
    if (m_view.selectedText().trimmed().isEmpty()) {
        m_host.focusInputBox();
    }
    // The find dialog holds the console for as long as it is open.
    if (!FindMode) {
        setPaused(false);
    }
}
