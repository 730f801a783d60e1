// The about box: logo, version, disclaimer, the author's mail link and the donation button.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_About;
}

class Tfrm_About : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_About(QWidget* parent = nullptr);
    ~Tfrm_About() override;

public slots:
    // Opens a new mail to the author in the user's mail program.
    void Label1Click();
    // Opens the donation page in the browser.
    void img_PaypalDonateClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrm_About> ui;
};
