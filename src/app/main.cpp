// Program entry: the application object, the fifteen windows, the message loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <exception>

#include "app/about_links.h"
#include "app/app_windows.h"
#include "app/frm_main.h"
#include "platform/desktop_platform_widgets.h"

namespace {

// An error that escapes an event handler is shown, and the program goes on.
class ZarnikApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            // Posted, not waited for: the handler may have been the socket's read path.
            Platform::instance().postMessageBox(QStringLiteral("ZarnikCC - Error"),
                                                QString::fromLocal8Bit(error.what()),
                                                Platform::Icon::Error);
        } catch (...) {
            Platform::instance().postMessageBox(QStringLiteral("ZarnikCC - Error"),
                                                QStringLiteral("An unexpected error occurred."),
                                                Platform::Icon::Error);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ZarnikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZarnikCC"));
    QApplication::setOrganizationName(QStringLiteral("ZarnikCC"));
    QApplication::setApplicationVersion(AboutLinks::programVersion());
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Zarnik Control Center: remote administration of game servers that run "
                       "the Zarnik add-on."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption config(
        QStringLiteral("config"),
        QStringLiteral("Use this configuration file instead of the usual one; the logs go to a "
                       "folder \"Logs\" beside it (one instance per server)."),
        QStringLiteral("file"));
    options.addOption(config);
    // --help and --version print and end here.
    options.process(app);
    DesktopPlatform platform;
    Platform::setInstance(&platform);

    int result = 0;
    try {
        Tfrm_Main* main = options.isSet(config)
                              ? app::createWindows(appPathsForConfig(options.value(config)))
                              : app::createWindows(QApplication::applicationFilePath());
        main->show();
        result = QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("ZarnikCC - Error"),
                              QString::fromLocal8Bit(error.what()));
    }
    app::destroyWindows();
    Platform::setInstance(nullptr);
    return result == 0 ? 0 : result;
}
