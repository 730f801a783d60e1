// The server-information window: a fixed set of the game server's variables, asked for every
// ten seconds while the window is visible.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class Tfrm_Serverinfo;
}
class LineSender;
class QLabel;
class QTimer;

class Tfrm_Serverinfo : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Serverinfo(QWidget* parent = nullptr);
    ~Tfrm_Serverinfo() override;

    // The session the requests go to; none means nothing is sent.
    void setSender(LineSender* sender);
    // 10000 ms, off at start; the session starts it at connect and stops it at disconnect.
    QTimer* serverinfoTimer() const { return timer_Serverinfo; }

    // No value of a previous server may stay visible.
    void resetValues();

public slots:
    // Asks for the values while connected and visible; otherwise the timer stops itself.
    void timer_ServerinfoTimer();
    // Runs one request at once and resumes the polling while connected.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QLabel*> valueLabels() const;
    bool connected() const;

    std::unique_ptr<Ui::Tfrm_Serverinfo> ui;
    QTimer* timer_Serverinfo;
    LineSender* sender = nullptr;
};
