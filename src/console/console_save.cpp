#include "console/console_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "console/console_view.h"
#include "platform/platform.h"
#include "platform/textcodec.h"

namespace {

void reportUnwritable(const QString& path, const QString& reason) {
    Platform::instance().messageBox(
        QCoreApplication::translate("ConsoleSave", "ZarnikCC - Error"),
        QCoreApplication::translate("ConsoleSave", "Cannot create file \"%1\". %2")
            .arg(QDir::toNativeSeparators(path), reason),
        Platform::Icon::Error);
}

}  // namespace

QByteArray ConsoleFileBytes(const QString& plainText) {
    if (plainText.isEmpty()) {
        return QByteArray();
    }
    QString text = plainText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    text.append(QLatin1String("\r\n"));
    return textcodec::encodeAnsi(text);
}

bool SaveConsoleToFile(const ConsoleView& view, const QString& hostName) {
    QString proposed = hostName;
    QString path;
    while (true) {
        const std::optional<QString> chosen = Platform::instance().saveFileName(
            QCoreApplication::translate("ConsoleSave", "Save console log"), proposed,
            QCoreApplication::translate("ConsoleSave", "Log Files (*.log)"));
        if (!chosen || chosen->isEmpty()) {
            return false;
        }
        path = *chosen;
        // The proposed name is a host name or address, whose dots are no extension: only a
        // name that already ends as a log or text file keeps its ending.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != u"log" && suffix != u"txt") {
            path += QStringLiteral(".log");
        }
        if (!QFileInfo::exists(path)) {
            break;
        }
        // As the system's save dialog does: "No" goes back to the choice of a name.
        const QString question =
            QCoreApplication::translate("ConsoleSave",
                                        "%1 already exists.\nDo you want to replace it?")
                .arg(QFileInfo(path).fileName());
        if (Platform::instance().askYesNo(
                QCoreApplication::translate("ConsoleSave", "Confirm Save As"), question)) {
            break;
        }
        proposed = path;
    }

    // Written aside and renamed at the end, so a failure leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportUnwritable(path, file.errorString());
        return false;
    }
    file.write(ConsoleFileBytes(view.plainText()));
    if (!file.commit()) {
        reportUnwritable(path, file.errorString());
        return false;
    }
    return true;
}
