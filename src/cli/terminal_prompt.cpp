#include "cli/terminal_prompt.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <array>
#include <cerrno>

namespace {

volatile sig_atomic_t g_interrupted = 0;

void onPromptSignal(int sig) {
    g_interrupted = sig;
}

constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

std::optional<QString> promptPassword(const QString& prompt) {
    // The terminal itself, not standard input: that may be a pipe carrying something else.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Ctrl+C while echo is off must not leave the terminal mute: the signal only ends the read,
    // the terminal is restored, and then the signal takes its usual course.
    g_interrupted = 0;
    std::array<struct sigaction, kSignals.size()> previous{};
    struct sigaction action {};
    action.sa_handler = onPromptSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the read returns
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &previous[i]);
    }

    termios saved{};
    const bool haveTermios = ::tcgetattr(fd, &saved) == 0;
    if (haveTermios) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    const QByteArray question = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t written = ::write(fd, question.constData(), question.size());

    QByteArray answer;
    bool ended = false;
    char c = 0;
    while (g_interrupted == 0) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ended = answer.isEmpty();
            break;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        answer.append(c);
    }
    if (haveTermios) {
        ::tcsetattr(fd, TCSAFLUSH, &saved);
    }
    const int interrupted = g_interrupted;
    if (interrupted != 0) {
        // The typed "^C" left the cursor on the prompt's line.
        [[maybe_unused]] const ssize_t n = ::write(fd, "\n", 1);
    }
    ::close(fd);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &previous[i], nullptr);
    }
    if (interrupted != 0) {
        answer.fill('\0');
        ::raise(interrupted);
        return std::nullopt;
    }
    if (ended) {
        return std::nullopt;
    }
    const QString password = QString::fromLocal8Bit(answer);
    answer.fill('\0');
    return password;
}
