// The rows of the answers a one-shot run prints (active users, bans, server information),
// collected through the shared row parsers.
#pragma once

#include <QList>

#include "admin/admin_rows.h"
#include "session/answer_handlers.h"

class AnswerRows : public WhoAnswers, public BanAnswers, public ServerInfoAnswers {
public:
    void clear();

    void beginWhoList() override { who.clear(); }
    bool ParseWhoRow(const QString& row) override;
    void endWhoList() override {}

    void clearBanList() override { bans.clear(); }
    bool ParseBanRow(const QString& row) override;

    bool ParseServerInfoRow(const QString& row) override;

    QList<adminrows::WhoRow> who;
    QList<adminrows::BanRow> bans;
    QList<adminrows::ServerInfoRow> serverInfo;
};
