/*
 * Cuts the bytes of one peer into lines, hands them out by signal, and sends the answers it is
 * given one after another. Answers, muting and closing all travel as jobs through queue_: pump()
 * starts a job only while none is under way, startPieces() cuts its bytes, and writeNextPiece()
 * writes them and calls pump() again after the last. busy_ covers that whole stretch, timers
 * included. inputClosed_, muted_ and closing_ are only ever set, never reset, and once closing_ is
 * set no further piece is written.
 */
#include "connection.h"

#include <QHostAddress>
#include <algorithm>

namespace ts2sim {

// Keeps a reference to options and the bare rng pointer, so both must outlive the connection.
Connection::Connection(QTcpSocket* socket, int id, qsizetype sweepOffset, const Options& options,
                       QRandomGenerator* rng, QObject* parent)
    : QObject(parent),
      socket_(socket),
      id_(id),
      sweepOffset_(sweepOffset),
      options_(options),
      rng_(rng) {
    socket_->setParent(this);
    // Each piece of a split answer must leave as a segment of its own.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QHostAddress address = socket_->peerAddress();
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        address = QHostAddress(v4);
    }
    peer_ = address.toString().toLatin1();

    // A coarse timer may fire 5% early; a slow link must never be faster than asked.
    answerTimer_.setTimerType(Qt::PreciseTimer);
    pieceTimer_.setTimerType(Qt::PreciseTimer);
    answerTimer_.setSingleShot(true);
    pieceTimer_.setSingleShot(true);
    idleTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &Connection::startPieces);
    connect(&pieceTimer_, &QTimer::timeout, this, &Connection::writeNextPiece);
    idleTimer_.setInterval(kIdleMs);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        closing_ = true;
        answerTimer_.stop();
        pieceTimer_.stop();
        socket_->disconnectFromHost();
    });
    idleTimer_.start();

    connect(socket_, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &Connection::onDisconnected);
    // Errors (peer reset, broken pipe) end in a disconnect as well; a socket
    // that errs while already unconnected is reported here.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (socket_->state() == QAbstractSocket::UnconnectedState) {
            onDisconnected();
        }
    });
}

// Data is read even while closing, then thrown away. Input restarts the idle timer even when lines
// are no longer taken.
void Connection::onReadyRead() {
    const QByteArray data = socket_->readAll();
    if (closing_) {
        return;
    }
    idleTimer_.start();
    if (inputClosed_) {
        return;
    }
    input_ += data;
    qsizetype start = 0;
    // With "sel 8767\r\npl\r\n" the first LF is at 9, giving "sel 8767" and start 10; the next is
    // at 13, giving "pl" and start 14. The 14 used bytes are removed once, after the loop, and an
    // unfinished line stays for the next read.
    for (qsizetype end = input_.indexOf('\n'); end >= 0; end = input_.indexOf('\n', start)) {
        QByteArray line = input_.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (!line.isEmpty()) {
            emit lineReceived(this, line);
        }
        // The receiver may have called quit() or queued a cut answer during the emit; lines
        // already received behind that one must then not be handed out.
        if (inputClosed_ || closing_) {
            input_.clear();
            return;
        }
    }
    input_.remove(0, start);
    if (input_.size() > kMaxLine) {
        // Nobody sends such a line to a query port; the peer is not a query client.
        input_.clear();
        inputClosed_ = true;
        closing_ = true;
        socket_->disconnectFromHost();
    }
}

// Reached from both disconnected and errorOccurred, so closedEmitted_ makes sure that closed goes
// out once.
void Connection::onDisconnected() {
    if (closedEmitted_) {
        return;
    }
    closedEmitted_ = true;
    closing_ = true;
    answerTimer_.stop();
    pieceTimer_.stop();
    idleTimer_.stop();
    emit closed(this);
}

void Connection::answer(const QByteArray& text, AnswerKind kind) {
    if (muted_ || closing_) {
        return;
    }
    Job job;
    job.bytes = text;
    // Line ends are widened before any cutting, so split offsets and the half of a cut answer
    // count the CR bytes too.
    if (!options_.lfOnly) {
        job.bytes.replace("\n", "\r\n");
    }
    // Input closes as soon as the cut answer is queued, while the answers ahead of it are still
    // sent whole.
    if (options_.cut.contains(kind)) {
        job.kind = Job::Kind::Cut;
        inputClosed_ = true;
    } else if (options_.mute.contains(kind)) {
        job.kind = Job::Kind::Mute;
    }
    queue_.append(job);
    pump();
}

// Closing is queued as a job rather than done at once, so that answers already waiting go out
// first.
void Connection::quit() {
    inputClosed_ = true;
    if (closing_) {
        return;
    }
    queue_.append({Job::Kind::Close, {}});
    pump();
}

void Connection::pump() {
    if (busy_ || closing_ || muted_ || queue_.isEmpty()) {
        return;
    }
    current_ = queue_.takeFirst();
    switch (current_.kind) {
        case Job::Kind::Close:
            queue_.clear();
            closing_ = true;
            socket_->disconnectFromHost();
            return;
        case Job::Kind::Mute:
            // The connection stays open and keeps reading; it only stops answering.
            queue_.clear();
            muted_ = true;
            return;
        case Job::Kind::Send:
        case Job::Kind::Cut:
            break;
    }
    // Stays set through the answer delay and the pauses between pieces; without it a new answer
    // could start in the middle of this one.
    busy_ = true;
    if (options_.answerDelayMs > 0) {
        answerTimer_.start(options_.answerDelayMs);
    } else {
        startPieces();
    }
}

// Returns ascending, distinct offsets from 1 to size - 1, so that no piece is empty. Random draws
// one to three offsets, but equal draws merge into fewer cuts. Sweep leaves an answer whole when
// it is no longer than the offset, and so does offset 0.
QList<qsizetype> Connection::cutOffsets(qsizetype size) {
    QList<qsizetype> offsets;
    switch (options_.split) {
        case SplitMode::None:
            break;
        case SplitMode::Offsets:
            for (const qsizetype offset : options_.splitOffsets) {
                if (offset > 0 && offset < size) {
                    offsets.append(offset);
                }
            }
            break;
        case SplitMode::Random:
            if (size >= 2) {
                const int count = static_cast<int>(rng_->bounded(1, 4));
                for (int i = 0; i < count; ++i) {
                    offsets.append(
                        static_cast<qsizetype>(rng_->bounded(1, static_cast<int>(size))));
                }
                std::sort(offsets.begin(), offsets.end());
                offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
            }
            break;
        case SplitMode::Sweep:
            if (sweepOffset_ > 0 && sweepOffset_ < size) {
                offsets.append(sweepOffset_);
            }
            break;
    }
    return offsets;
}

void Connection::startPieces() {
    // The close after an overlong line leaves the timers running, so a late timeout can still
    // arrive here.
    if (closing_) {
        return;
    }
    // A cut answer is halved first and the half is then split: 41 bytes leave 20, which offsets 3
    // and 17 turn into pieces of 3, 14 and 3 bytes.
    const QByteArray bytes = current_.kind == Job::Kind::Cut
                                 ? current_.bytes.left(current_.bytes.size() / 2)
                                 : current_.bytes;
    pieces_.clear();
    qsizetype from = 0;
    for (const qsizetype offset : cutOffsets(bytes.size())) {
        pieces_.append(bytes.mid(from, offset - from));
        from = offset;
    }
    pieces_.append(bytes.mid(from));
    nextPiece_ = 0;
    writeNextPiece();
}

void Connection::writeNextPiece() {
    if (closing_) {
        return;
    }
    const QByteArray& piece = pieces_.at(nextPiece_++);
    if (!piece.isEmpty()) {
        socket_->write(piece);
        // Hands the piece to the system now; left in Qt's write buffer, it could merge with the
        // next one.
        socket_->flush();
    }
    idleTimer_.start();
    if (nextPiece_ < pieces_.size()) {
        pieceTimer_.start(options_.pieceDelayMs);
        return;
    }
    busy_ = false;
    pieces_.clear();
    if (current_.kind == Job::Kind::Cut) {
        queue_.clear();
        closing_ = true;
        socket_->disconnectFromHost();
        return;
    }
    pump();
}

}  // namespace ts2sim
