// The console's find dialog: stays open beside the main window and drives ConsoleFind.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_Find;
}

class ConsoleFind;

class Tfrm_Find : public QDialog {
    Q_OBJECT
public:
    Tfrm_Find(ConsoleFind& find, QWidget* parent = nullptr);
    ~Tfrm_Find() override;

    // "Find" of the console popup and "Find in console": opens the dialog or brings it forward.
    void popmen_FindClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void dlg_FindFind();

    std::unique_ptr<Ui::Tfrm_Find> ui;
    ConsoleFind& m_find;
};
