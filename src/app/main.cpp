// Program entry: the application object, the fifteen windows, the message loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "app/about_links.h"
#include "app/app_windows.h"
#include "app/frm_main.h"
#include "platform/desktop_platform_widgets.h"
#include "platform/translations.h"
#include "settings/keyring_key.h"
#include "settings/password_vault.h"

namespace {

QString errorCaption() {
    return QCoreApplication::translate("main", "ZarnikCC - Error");
}

// An error that escapes an event handler is shown, and the program goes on.
class ZarnikApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            // Posted, not waited for: the handler may have been the socket's read path.
            Platform::instance().postMessageBox(
                errorCaption(), QString::fromLocal8Bit(error.what()), Platform::Icon::Error);
        } catch (...) {
            Platform::instance().postMessageBox(
                errorCaption(),
                QCoreApplication::translate("main", "An unexpected error occurred."),
                Platform::Icon::Error);
        }
        return false;
    }
};

// The program's names, which --version and the folders it uses are derived from.
void describeProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("ZarnikCC"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZarnikCC"));
    QCoreApplication::setApplicationVersion(AboutLinks::programVersion());
}

// The command line's options; returns --config's.
QCommandLineOption addOptions(QCommandLineParser& options) {
    options.setApplicationDescription(
        QCoreApplication::translate("main",
                                    "Zarnik Control Center: remote administration of game "
                                    "servers that run the Zarnik add-on."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption config(
        QStringLiteral("config"),
        QCoreApplication::translate("main",
                                    "Use this configuration file instead of the usual one; the "
                                    "logs go to a folder \"Logs\" beside it (one instance per "
                                    "server)."),
        QCoreApplication::translate("main", "file"));
    options.addOption(config);
    return config;
}

// --help and --version must work without a display (in a terminal over SSH, in a package
// check), so they are answered before the window system is touched.
bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (arg == "--") {
            return false;
        }
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        describeProgram();
        translations::install(app, QCoreApplication::applicationDirPath());
        QCommandLineParser options;
        addOptions(options);
        options.process(app);  // prints and ends the program
        return 0;
    }
    ZarnikApplication app(argc, argv);
    describeProgram();
    translations::install(app, QCoreApplication::applicationDirPath());
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zarnikcc.svg")));
    // Ties the windows to the menu entry (Wayland finds the icon and name through it).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zarnikcc.ZarnikCC"));

    QCommandLineParser options;
    const QCommandLineOption config = addOptions(options);
    options.process(app);
    DesktopPlatform platform;
    Platform::setInstance(&platform);

    int result = 0;
    try {
        Tfrm_Main* main = options.isSet(config)
                              ? app::createWindows(appPathsForConfig(options.value(config)))
                              : app::createWindows(QApplication::applicationFilePath());
        // Never waits: a keyring that has to be unlocked answers when it answers.
        main->startPasswordKey(DesktopSecretStore::forDesktop(main->vault().keyPath()));
        main->show();
        result = QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, errorCaption(), QString::fromLocal8Bit(error.what()));
    }
    app::destroyWindows();
    Platform::setInstance(nullptr);
    return result == 0 ? 0 : result;
}
