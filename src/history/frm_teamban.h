// "Ban on all servers…": the player, the reason, how long, the evidence and the servers; or, for
// a ban already made, its reason and expiry.
#pragma once

#include <QDialog>
#include <optional>

#include "history/incident_export.h"
#include "history/team_ban_view.h"

class BanEvidence;
class QPushButton;

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QLabel;

class Tfrm_TeamBan : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TeamBan(QWidget* parent = nullptr);

    // A new ban of this player; the scope offers the saved servers. With `incident`, the
    // player's incident export can be attached to the note.
    void prepareNew(const QString& guid, const QString& ip, const QString& name,
                    const QStringList& savedServers,
                    const std::optional<IncidentRequest>& incident = std::nullopt);
    // An existing ban: only its reason and expiry can change.
    void prepareEdit(const TeamBan& ban);

    teamban::BanForm form() const;
    // The ban made from the fields once accepted (new bans).
    std::optional<TeamBan> result() const { return m_result; }

    void setAuthor(const QString& author) { m_author = author; }
    void accept() override;
    void reject() override;

private:
    QLineEdit* m_guid;
    QLineEdit* m_ip;
    QLineEdit* m_name;
    QComboBox* m_reason;
    QComboBox* m_duration;
    QSpinBox* m_customHours;
    QPlainTextEdit* m_note;
    QRadioButton* m_every;
    QRadioButton* m_chosen;
    QListWidget* m_servers;
    QLabel* m_error;
    QCheckBox* m_attach;
    QLabel* m_progress;
    QPushButton* m_ok = nullptr;
    BanEvidence* m_evidence;
    std::optional<IncidentRequest> m_incident;
    std::optional<QString> m_export;
    // OK was pressed while the export was still being read: the dialog closes when it is in.
    bool m_acceptWaiting = false;
    QString m_author;
    bool m_editing = false;
    std::optional<TeamBan> m_result;

    void attachToggled(bool on);
    void exportReady(const QString& text);
};
