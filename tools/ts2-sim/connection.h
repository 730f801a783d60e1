// One query client of the simulator: cuts its input into lines and writes the
// answers in order, split, delayed, cut off or held back as the options ask.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include "options.h"

namespace ts2sim {

class Connection : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleMs = 60 * 1000;
    static constexpr qsizetype kMaxLine = 64 * 1024;

    // Takes ownership of socket. sweepOffset is where --split sweep cuts this
    // connection's answers; rng serves --split random.
    Connection(QTcpSocket* socket, int id, qsizetype sweepOffset, const Options& options,
               QRandomGenerator* rng, QObject* parent);

    int id() const { return id_; }
    QByteArray peer() const { return peer_; }

    // The UDP port of the selected virtual server, 0 before a selection.
    quint16 selectedPort = 0;

    // Queues an answer (lines ended by LF) behind those still being sent.
    void answer(const QByteArray& text, AnswerKind kind);
    // Closes the connection once the queued answers are out; later input is ignored.
    void quit();

signals:
    void lineReceived(ts2sim::Connection* connection, const QByteArray& line);
    void closed(ts2sim::Connection* connection);

private:
    struct Job {
        enum class Kind { Send, Cut, Mute, Close };
        Kind kind = Kind::Send;
        QByteArray bytes;
    };

    void onReadyRead();
    void onDisconnected();
    void pump();
    void startPieces();
    void writeNextPiece();
    QList<qsizetype> cutOffsets(qsizetype size);

    QTcpSocket* socket_;
    int id_;
    qsizetype sweepOffset_;
    const Options& options_;
    QRandomGenerator* rng_;
    QByteArray peer_;
    QByteArray input_;
    bool inputClosed_ = false;  // after quit or a cut answer
    bool muted_ = false;
    bool closing_ = false;
    bool closedEmitted_ = false;

    QList<Job> queue_;
    bool busy_ = false;
    Job current_;
    QList<QByteArray> pieces_;
    qsizetype nextPiece_ = 0;
    QTimer answerTimer_;  // --answer-delay before an answer
    QTimer pieceTimer_;   // --piece-delay between its pieces
    QTimer idleTimer_;
};

}  // namespace ts2sim
