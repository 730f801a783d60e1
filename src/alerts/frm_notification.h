// The notification window: alerts collected newest first until the user closes it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "alerts/notifications.h"

namespace Ui {
class Tfrm_Notification;
}

class Tfrm_Notification : public QDialog, public NotificationView {
    Q_OBJECT

public:
    // Placed over `mainWindow` when first shown; the caller deletes it.
    explicit Tfrm_Notification(QWidget* mainWindow = nullptr);
    ~Tfrm_Notification() override;

    void attach(Notifications& logic);

    // NotificationView
    void insertEntry(const QString& caption) override;
    void appendEntry(const QString& caption) override;
    void removeLastEntry() override;
    void clearEntries() override;
    bool isShown() const override { return isVisible(); }
    void showInFront() override;

    int entryCount() const;
    QString entryText(int row) const;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing by any means stops the sound and empties the list.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_Notification> ui;
    QPointer<Notifications> m_logic;
    QPointer<QWidget> m_mainWindow;
    bool m_placed = false;
};
