// The external applications window: the configured programs, started by a double click.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "alerts/external_apps.h"

namespace Ui {
class Tfrm_ExternalApps;
}
class QListWidgetItem;

class Tfrm_ExternalApps : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_ExternalApps(QWidget* parent = nullptr);
    ~Tfrm_ExternalApps() override;

    // The list follows the logic's names from now on.
    void attach(ExternalAppsLogic& logic);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter starts the selected entry; Escape closes, as in any dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void fillList();
    void lst_ExternalAppsDblClick(QListWidgetItem* item);

    std::unique_ptr<Ui::Tfrm_ExternalApps> ui;
    QPointer<ExternalAppsLogic> m_logic;
    bool m_placed = false;
};
