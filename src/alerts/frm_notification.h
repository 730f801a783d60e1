// The notification window: alerts collected newest first until the user closes it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Notification;
}

class Tfrm_Notification : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Notification(QWidget* parent = nullptr);
    ~Tfrm_Notification() override;

    // The icon is taken from the options dialog's image list by position.
    void insertEvent(const QString& text, int imageIndex);
    void appendEvent(const QString& text, int imageIndex);
    // Shows the window without making it modal and brings it in front of the others.
    void showAndRaise();

public slots:
    void lbl_StopSoundClick();

signals:
    // Every showing of the hidden window; the notification sound starts here.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing by any means stops the sound and empties the list.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_Notification> ui;
};
