// Several servers at once: the whole program with five server pages, each flooded by its own
// add-on simulator at the same time. Prints lines/s per page and in total, the worst stall of
// the window thread (gaps of a 10 ms timer), peak memory, and then idle CPU and memory with the
// five pages connected and quiet.
//
// Usage: server_pages [lines per page [lines/s per simulator]]   (default 100000 and 50000;
// ADDON_SIM names the simulator, else it is looked for in the build tree; run under xvfb-run or
// with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "app/app_windows.h"
#include "app/frm_main.h"
#include "app/server_page.h"
#include "console/console_widget_widgets.h"
#include "session/addon_session.h"

namespace {

constexpr int kPages = 5;
constexpr int kStallGoalMs = 50;

qint64 procStatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until `done` (looked at every 50 ms) or `ms` pass; false on time-out.
bool runUntil(const std::function<bool()>& done, int ms) {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (clock.elapsed() > ms) {
            loop.quit();
        }
    });
    poll.start(50);
    loop.exec();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 linesPerPage = args.value(1, QStringLiteral("100000")).toLongLong();
    const qint64 rate = args.value(2, QStringLiteral("50000")).toLongLong();
    QString simPath = qEnvironmentVariable("ADDON_SIM");
    if (simPath.isEmpty()) {
        simPath = app.applicationDirPath() + QStringLiteral("/../tools/addon-sim/addon-sim");
    }

    QTemporaryDir dir;
    std::unique_ptr<QProcess> sims[kPages];
    QByteArray servers = "[Servers]\r\nNumServers=" + QByteArray::number(kPages) + "\r\n";
    for (int i = 0; i < kPages; ++i) {
        sims[i] = std::make_unique<QProcess>();
        sims[i]->start(simPath, {"--port", "0", "--quiet", "--rate", "0", "--seed",
                                 QString::number(i + 1), "--flood", QString::number(rate),
                                 "--flood-total", QString::number(linesPerPage), "--hostname",
                                 QStringLiteral("Bench %1").arg(i + 1)});
        if (!sims[i]->waitForStarted(5000) || !sims[i]->waitForReadyRead(5000)) {
            std::fprintf(stderr, "addon-sim did not start: %s\n", qPrintable(simPath));
            return 1;
        }
        const QByteArray port = QRegularExpression(QStringLiteral(":(\\d+)\\s*$"))
                                    .match(QString::fromLatin1(sims[i]->readLine()))
                                    .captured(1)
                                    .toLatin1();
        const QByteArray n = QByteArray::number(i);
        servers += "Name" + n + "=Bench" + n + "\r\nHost" + n + "=127.0.0.1\r\nPort" + n + "=" +
                   port + "\r\nUser" + n + "=admin\r\nPass" + n + "=admin\r\nConnectAtStart" + n +
                   "=1\r\n";
    }
    QFile ini(dir.filePath(QStringLiteral("ZarnikCC.ini")));
    if (!ini.open(QIODevice::WriteOnly)) {
        return 1;
    }
    ini.write("[General]\r\nAutoReconnect=0\r\n" + servers);
    ini.close();

    QElapsedTimer clock;
    clock.start();
    app::createWindows(dir.filePath(QStringLiteral("ZarnikCC")));
    frm_Main->show();

    // The window thread's stalls: the longest gap between ticks of a 10 ms timer.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QElapsedTimer gap;
    qint64 worst = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { worst = std::max(worst, gap.restart()); });

    // A page is done when its console ends with the simulator's marker.
    qint64 doneMs[kPages] = {};
    const auto finished = [&](int i) {
        if (doneMs[i] > 0) {
            return true;
        }
        const QList<ServerPage*> pages = frm_Main->pages();
        if (i >= pages.size()) {
            return false;
        }
        ConsoleWidget* view = pages.at(i)->consoleView();
        const qsizetype count = view->characterCount();
        if (view->accessibleText(std::max<qsizetype>(0, count - 200), count)
                .contains(QStringLiteral("flood done"))) {
            doneMs[i] = clock.elapsed();
        }
        return doneMs[i] > 0;
    };
    if (!runUntil([] { return frm_Main->pages().size() == kPages; }, 20000)) {
        std::fprintf(stderr, "the pages did not open\n");
        return 1;
    }
    const qint64 startMs = clock.elapsed();
    gap.start();
    ticker.start();
    const bool allDone = runUntil(
        [&] {
            bool all = true;
            for (int i = 0; i < kPages; ++i) {
                all = finished(i) && all;
            }
            return all;
        },
        600000);
    ticker.stop();
    const qint64 peakKb = procStatusKb("VmHWM:");
    if (!allDone) {
        std::fprintf(stderr, "not every flood arrived in time\n");
    }

    std::printf("%d pages, %lld lines each at up to %lld lines/s per simulator\n", kPages,
                linesPerPage, rate);
    qint64 lastMs = 0;
    for (int i = 0; i < kPages; ++i) {
        const qint64 ms = std::max<qint64>(1, doneMs[i] - startMs);
        lastMs = std::max(lastMs, ms);
        ServerPage* page = frm_Main->pages().at(i);
        std::printf("  page %d (%s): %8.0f lines/s, %d lines held\n", i + 1,
                    qPrintable(page->title()), double(linesPerPage) * 1000.0 / double(ms),
                    page->consoleView()->lineCount());
    }
    std::printf("  total: %8.0f lines/s over %lld ms\n",
                double(linesPerPage) * kPages * 1000.0 / double(lastMs), lastMs);
    std::printf("  worst window-thread stall: %lld ms (goal <= %d ms) %s\n", worst, kStallGoalMs,
                worst <= kStallGoalMs ? "ok" : "MISSED");
    std::printf("  peak memory (VmHWM): %.0f MB (goal <= 1024 MB)\n", double(peakKb) / 1024.0);

    // Idle: five pages connected, nothing arriving but the polls.
    const double cpuBefore = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    runUntil([&] { return idle.elapsed() >= 10000; }, 11000);
    // (The 50 ms look of runUntil is part of the figure; the program itself has no such timer.)
    const double cpu = (cpuSeconds() - cpuBefore) / (double(idle.elapsed()) / 1000.0) * 100.0;
    // The consoles keep what the run sent (up to their text limits), so the resident memory is
    // held to the idle goal only after a run that sent next to nothing ("10 1").
    const double residentMb = double(procStatusKb("VmRSS:")) / 1024.0;
    const bool quiet = linesPerPage <= 1000;
    std::printf("  idle with %d connected pages: %.2f%% CPU (goal <= 1%%), %.0f MB resident %s\n",
                kPages, cpu, residentMb,
                quiet ? (residentMb <= 120 ? "(goal <= 120 MB) ok" : "(goal <= 120 MB) MISSED")
                      : "(holding the run's lines; the 120 MB idle goal: run with 10 1)");

    app::destroyWindows();
    for (auto& sim : sims) {
        sim->kill();
        sim->waitForFinished(5000);
    }
    return allDone ? 0 : 1;
}
