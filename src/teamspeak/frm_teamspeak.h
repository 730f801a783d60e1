// The TeamSpeak watch window: the channels and players of the watched voice server as a tree.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Teamspeak;
}

class Tfrm_Teamspeak : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Teamspeak(QWidget* parent = nullptr);
    ~Tfrm_Teamspeak() override;

private:
    std::unique_ptr<Ui::Tfrm_Teamspeak> ui;
};
