// Doubles and a record factory shared by the players' tests.
#pragma once

#include <QStringList>

#include "players/player_list.h"
#include "players/players.h"
#include "session/line_sender.h"

// Records what would go over the wire; like the session, it drops lines while offline.
class RecordingSender : public LineSender {
public:
    bool connected = true;
    QStringList lines;
    bool isConnected() const override { return connected; }
    void sendLine(const QString& line) override {
        if (connected) {
            lines << line;
        }
    }
};

// The main list's selection as a view would hold it.
class FakeSelection : public PlayerSelection {
public:
    int row = -1;
    int selectedRow() const override { return row; }
    void selectRow(int r) override { row = r; }
};

// A record as a list row makes it; guid and IP follow the slot unless given.
inline MYPLAYERS makePlayer(const QString& name, int slot, int level, const QString& team,
                            const QString& cls = QStringLiteral("M"), const QString& guid = {},
                            const QString& ip = {}) {
    MYPLAYERS p;
    p.Name = name;
    p.Slot = slot;
    p.Level = level;
    p.Team = team;
    p.Class = cls;
    p.Guid = guid.isEmpty() ? QStringLiteral("G%1").arg(slot) : guid;
    p.IP = ip.isEmpty() ? QStringLiteral("10.0.0.%1").arg(slot) : ip;
    p.TKIndex = QStringLiteral("0.00");
    const QString na = QStringLiteral("N/A");
    p.Stats = {na, na, na, na, na, na, na, na};
    return p;
}
