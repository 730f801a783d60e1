// A thread_local object's destructor, run when a worker thread ends, still sees what the thread
// left in it: on Windows the runtime frees thread-local storage at thread exit, and a destructor
// run after that reads freed memory (Qt's own thread_local objects included), which can crash
// the thread's exit and hang the program's.
#include <QTest>
#include <QThread>
#include <array>
#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr long kMark = 0x5a5a5a5a;
constexpr int kFields = 16;

std::atomic<int> g_intact{0};
std::atomic<int> g_damaged{0};

struct Probe {
    std::array<long, kFields> fields{};
    ~Probe() {
        bool intact = true;
        for (const long field : fields) {
            intact = intact && field == kMark;
        }
        (intact ? g_intact : g_damaged).fetch_add(1);
    }
};

thread_local Probe t_probe;

void fill() {
    t_probe.fields.fill(kMark);
}

}  // namespace

class TestThreadExit : public QObject {
    Q_OBJECT
private slots:
    void destructorSeesItsObject_data() {
        QTest::addColumn<bool>("qtThread");
        QTest::newRow("QThread") << true;
        QTest::newRow("std::thread") << false;
    }
    void destructorSeesItsObject() {
        QFETCH(bool, qtThread);
        g_intact = 0;
        g_damaged = 0;
        constexpr int kThreads = 4;
        for (int i = 0; i < kThreads; ++i) {
            if (qtThread) {
                std::unique_ptr<QThread> thread(QThread::create(fill));
                thread->start();
                QVERIFY(thread->wait(10000));
            } else {
                std::thread(fill).join();
            }
        }
        // A thread counts as ended before its thread_local objects are gone on some systems.
        QTRY_COMPARE_WITH_TIMEOUT(g_intact.load() + g_damaged.load(), kThreads, 10000);
        QCOMPARE(g_damaged.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestThreadExit)
#include "tst_threadexit.moc"
