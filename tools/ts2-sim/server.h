// The simulator's query port: accepts clients, answers their commands from the
// virtual servers, and applies the scenario's and the churn's player changes.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTimer>

#include "connection.h"
#include "options.h"
#include "scenario.h"
#include "virtual_server.h"

namespace ts2sim {

// Works through signals and timers on its own thread, so its members need no lock. Create it, then
// call start(); address() and port() report the bound endpoint only after that succeeded. If port
// 0 was asked for, port() gives the one the system chose.
class Server : public QObject {
    Q_OBJECT
public:
    Server(const Options& options, QMap<quint16, VirtualServer> servers,
           const QList<ScenarioStep>& scenario, QObject* parent = nullptr);

    bool start(QString* error);
    QHostAddress address() const { return tcp_.serverAddress(); }
    quint16 port() const { return tcp_.serverPort(); }

private:
    void onNewConnection();
    void onLine(Connection* connection, const QByteArray& line);
    void onClosed(Connection* connection);

    void select(Connection* connection, const QByteArray& argument);
    void answerList(Connection* connection, AnswerKind kind);
    void applyStep(const ScenarioStep& step);
    void churn();

    void log(const QString& text) const;

    Options options_;
    QMap<quint16, VirtualServer> servers_;
    QList<ScenarioStep> scenario_;
    QTcpServer tcp_;
    // Connections that have not yet reported closed.
    QList<Connection*> connections_;
    // Connections hold a pointer to it, so their draws also shift what churn picks next.
    QRandomGenerator rng_;
    QTimer churnTimer_;
    QList<QByteArray> nickPool_;  // Windows-1252
    // Only grows; it supplies the index and id of the next connection.
    int accepted_ = 0;
};

}  // namespace ts2sim
