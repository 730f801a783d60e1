// The server-information window: a fixed set of the game server's variables, shown as the
// logic holds them.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>

#include "admin/serverinfo_logic.h"

namespace Ui {
class Tfrm_Serverinfo;
}
class QLabel;

class Tfrm_Serverinfo : public QDialog, public ServerInfoView {
    Q_OBJECT

public:
    explicit Tfrm_Serverinfo(QWidget* parent = nullptr);
    ~Tfrm_Serverinfo() override;

    // The logic whose values this window shows and whose requests its showing starts.
    void attach(ServerInfoLogic& logic);
    ServerInfoLogic* logic() const { return m_logic; }

    // ServerInfoView
    bool serverInfoVisible() const override { return isVisible(); }
    void showServerValue(const QString& key, const QString& value) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QLabel*> valueLabels() const;

    std::unique_ptr<Ui::Tfrm_Serverinfo> ui;
    QHash<QString, QLabel*> m_labels;
    QPointer<ServerInfoLogic> m_logic;
};
