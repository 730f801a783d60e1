#include "history/ban_evidence.h"

#include <QCoreApplication>
#include <memory>

namespace teamban {

QString cutMarker() {
    return QCoreApplication::translate("TeamBans", "(cut)");
}

QString noteWithExport(const QString& note, const QString& exportText, qsizetype limit) {
    QString attached = exportText;
    if (attached.size() > limit) {
        // Whole lines only: a line cut in the middle reads as something the player said.
        const qsizetype end = attached.lastIndexOf(QLatin1Char('\n'), limit);
        attached = attached.left(end > 0 ? end : limit);
        attached += QLatin1Char('\n') + cutMarker();
    }
    const QString typed = note.trimmed();
    return typed.isEmpty() ? attached : typed + QStringLiteral("\n\n") + attached;
}

QString exportText(const IncidentRequest& request, const std::atomic_bool& abort) {
    const QList<IncidentLine> lines = incident::collectLines(request, abort);
    QString text = incident::toText(request, lines);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed();
}

}  // namespace teamban

BanEvidence::BanEvidence(QObject* parent) : QObject(parent) {}

BanEvidence::~BanEvidence() {
    stop();
    // At exit the scan is waited for a little, as the other file workers are.
    if (QThread* worker = m_worker.data(); worker != nullptr && worker->wait(3000)) {
        delete worker;
    }
}

void BanEvidence::start(const IncidentRequest& request) {
    stop();
    auto abort = std::make_shared<std::atomic_bool>(false);
    m_abort = abort;
    QPointer<BanEvidence> self(this);
    QThread* worker = QThread::create([request, abort, self] {
        const QString text = teamban::exportText(request, *abort);
        if (abort->load()) {
            return;
        }
        // Handed to the window thread; dropped there if stopped meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [text, abort, self] {
                if (self && !abort->load() && self->m_abort == abort) {
                    self->m_abort.reset();
                    emit self->ready(text);
                }
            },
            Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    worker->start(QThread::LowPriority);
}

void BanEvidence::stop() {
    // The scan stops at its next block and deletes itself.
    if (m_abort) {
        m_abort->store(true);
        m_abort.reset();
    }
}
