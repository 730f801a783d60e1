#include "cli/terminal_prompt.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>

std::optional<QString> promptPassword(const QString& prompt) {
    // The terminal itself, not standard input: that may be a pipe carrying something else.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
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
    while (true) {
        const ssize_t n = ::read(fd, &c, 1);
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
    ::close(fd);
    if (ended) {
        return std::nullopt;
    }
    const QString password = QString::fromLocal8Bit(answer);
    answer.fill('\0');
    return password;
}
