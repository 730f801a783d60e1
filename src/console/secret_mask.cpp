#include "console/secret_mask.h"

#include <QStringList>

namespace {

struct SecretCommand {
    const char* name;
    int passwordIndex;  // word index of the password, the command itself being word 0
};

constexpr SecretCommand kSecretCommands[] = {
    {"/identify", 2},
    {"/useradd", 3},
    {"/userpassword", 2},
};

}  // namespace

QString MaskSecrets(const QString& line) {
    // Words are separated by single spaces on the wire; keep every other character as typed.
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.isEmpty()) {
        return line;
    }
    for (const SecretCommand& command : kSecretCommands) {
        if (words[0].compare(QLatin1String(command.name), Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The password is the rest of the line from its word on: it may hold spaces.
        qsizetype start = 0;
        int word = 0;
        for (qsizetype i = 0; i < line.size() && word < command.passwordIndex; ++i) {
            if (line[i] == QLatin1Char(' ')) {
                ++word;
                start = i + 1;
            }
        }
        if (word < command.passwordIndex || start >= line.size()) {
            return line;
        }
        return line.left(start) + QString(line.size() - start, QLatin1Char('*'));
    }
    return line;
}
