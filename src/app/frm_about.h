// The about box: logo, version, disclaimer, the author's mail link and the donation button.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tfrm_About;
}

class Settings;

class Tfrm_About : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_About(QWidget* parent = nullptr);
    ~Tfrm_About() override;

    // The addresses are read from `settings` at each use from now on (our defaults before); it
    // must outlive the box.
    void attach(const Settings& settings);

public slots:
    // Opens a new mail to the author in the user's mail program.
    void Label1Click();
    // Opens the donation page in the browser.
    void img_PaypalDonateClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString authorMail() const;
    void showAddress();

    std::unique_ptr<Ui::Tfrm_About> ui;
    const Settings* m_settings = nullptr;
};
