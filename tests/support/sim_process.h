// A simulator run for a test on a free loopback port, stopped with the test: the add-on simulator
// (no random events; with the configuration that connects the program to it as "admin"), or the
// TeamSpeak 2 query simulator.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class SimProcess {
public:
    ~SimProcess() {
        process.kill();
        process.waitForFinished(5000);
    }

    // False when it did not start or did not report its port.
    bool start(const QString& program, const QStringList& moreArguments) {
        return launch(program, QStringList{"--rate", "0"} + moreArguments);
    }
    bool startTs2(const QString& program, const QStringList& moreArguments) {
        return launch(program, moreArguments);
    }

    // Auto-connect to the simulator as "admin", no reconnect countdown.
    QByteArray autoConnectIni() const {
        return "[General]\r\nAutoConnect=1\r\nAutoReconnect=0\r\n"
               "[Servers]\r\nNumServers=1\r\nName0=Sim\r\nHost0=127.0.0.1\r\nPort0=" +
               port + "\r\nUser0=admin\r\nPass0=admin\r\n";
    }

    QProcess process;
    QByteArray port;

private:
    bool launch(const QString& program, const QStringList& arguments) {
        process.start(program, QStringList{"--port", "0", "--quiet"} + arguments);
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000)) {
            return false;
        }
        const QString listening = QString::fromLatin1(process.readLine()).trimmed();
        port = QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)$"))
                   .match(listening)
                   .captured(1)
                   .toLatin1();
        return !port.isEmpty();
    }
};
