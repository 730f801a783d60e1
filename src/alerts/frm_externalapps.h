// The external applications window: the configured programs, started by a double click.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_ExternalApps;
}

class Tfrm_ExternalApps : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_ExternalApps(QWidget* parent = nullptr);
    ~Tfrm_ExternalApps() override;

private:
    std::unique_ptr<Ui::Tfrm_ExternalApps> ui;
};
