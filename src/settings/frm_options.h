// The options dialog: the navigation tree and the pages holding every setting, confirmed with OK
// or discarded with Cancel as a whole.
#pragma once

#include <QDialog>
#include <QIcon>
#include <memory>

namespace Ui {
class Tfrm_Options;
}
class QTreeWidgetItem;

class Tfrm_Options : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_Options(QWidget* parent = nullptr);
    ~Tfrm_Options() override;

    // The dialog's image list (imglst_Options) by position; notification entries use it too.
    static QIcon optionsIcon(int index);
    static int optionsIconCount();

public slots:
    // Every opening starts on the top node ("General").
    void FormShow();
    // Only report the button: the receiver saves or reloads the settings and then closes the
    // dialog (or keeps it open when saving failed).
    void btn_OKClick();
    void btn_CancelClick();

signals:
    void okClicked();
    void cancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape acts as Cancel. The title bar's close button runs neither OK nor Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tree_OptionsChange(QTreeWidgetItem* current);
    void pgctrl_OptionsChange(int index);

    std::unique_ptr<Ui::Tfrm_Options> ui;
};
