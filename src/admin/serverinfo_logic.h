// The server-information values and their polling: what block 5 reported, kept until the
// connection ends, and the request sent every ten seconds while the window is visible.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "session/answer_handlers.h"

class LineSender;

// What the logic needs of the window.
class ServerInfoView {
public:
    virtual ~ServerInfoView() = default;
    virtual bool serverInfoVisible() const = 0;
    // The value of one of the keys() changed; shown as plain text.
    virtual void showServerValue(const QString& key, const QString& value) = 0;
};

class ServerInfoLogic : public QObject, public ServerInfoAnswers {
    Q_OBJECT
public:
    static constexpr int kPollMs = 10000;

    // The server variables shown, in the window's order; matched exactly, letter case included.
    static const QStringList& keys();
    // What a value shows before the server reported it.
    static QString notAvailable();

    explicit ServerInfoLogic(LineSender& sender, QObject* parent = nullptr);
    ~ServerInfoLogic() override;

    // The window that shows the values and says whether it is visible; none means hidden.
    void setView(ServerInfoView* view);

    // The current value of a key, "Not available..." when none was reported.
    QString value(const QString& key) const;

    // A row of block 5 with its tag. False for a row without a TAB; an empty value or an
    // unknown key changes nothing but is no error.
    bool ParseServerInfoRow(const QString& row) override;

    // At disconnect: no value of the old server stays visible.
    void resetValues();

    // Asks for the values while connected and visible; otherwise the timer stops itself.
    void timer_ServerinfoTimer();
    // Every showing of the window: one request at once, and the polling resumes while connected.
    void FormShow();

    // 10000 ms, off at start; the session starts it at connect and stops it at disconnect.
    QTimer timer_Serverinfo;

signals:
    // "sv_hostname" arrived: the main window's caption, title and tray hint follow it.
    void serverNameChanged(const QString& name);

private:
    void setValue(qsizetype index, const QString& value);

    LineSender& m_sender;
    ServerInfoView* m_view = nullptr;
    QStringList m_values;
};
