// The bans window's logic: the ban list from the add-on, the search by name or reason, the unban.
#pragma once

#include <QObject>
#include <QString>

#include "admin/row_model.h"
#include "session/answer_handlers.h"

class LineSender;
class ListSelection;

class BansLogic : public QObject, public BanAnswers {
    Q_OBJECT
public:
    enum Column { ColGuid, ColName, ColReason, ColDate, ColBannedBy, ColExpires };

    explicit BansLogic(LineSender& sender, QObject* parent = nullptr);

    RowModel& model() { return m_model; }
    // The window's selection over the list; none while no window shows the list.
    void setSelection(ListSelection* selection) { m_selection = selection; }

    // The last term entered with "Search"; empty turns ">>" and "<<" off.
    QString SearchTerm;
    // Row of the last hit, where ">>" and "<<" go on from. It may point past the end after a
    // shorter list has arrived.
    int SearchIndex = 0;

    // Asks for the whole list; the old rows stay until the answer's header clears them.
    void FormShow();
    void btn_UnbanClick();
    void btn_SearchClick();
    void btn_SearchNextClick();
    void btn_SearchPrevClick();

    void clearBanList() override;
    bool ParseBanRow(const QString& row) override;

private:
    // The name contains the term, both lower-cased, or the reason contains it as typed.
    bool rowMatches(int row, const QString& lowerTerm) const;
    // Scans from `from` in steps of `step` (1 or -1) and shows the first hit; false without one.
    bool findFrom(int from, int step);

    LineSender& m_sender;
    RowModel m_model;
    ListSelection* m_selection = nullptr;
};
