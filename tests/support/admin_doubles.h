// Doubles shared by the administration windows' tests.
#pragma once

#include <QList>
#include <QStringList>

#include "admin/list_selection.h"
#include "session/line_sender.h"

// Records every line handed to it, also while "disconnected", so logic that forgets to ask for
// the connection state is caught.
class CheckingSender final : public LineSender {
public:
    bool connected = true;
    QStringList lines;
    bool isConnected() const override { return connected; }
    void sendLine(const QString& line) override { lines << line; }
};

// A list's selection; remembers every selectRow call.
class FakeListSelection final : public ListSelection {
public:
    int row = -1;
    QList<int> selected;
    int selectedRow() const override { return row; }
    void selectRow(int r) override {
        row = r;
        selected << r;
    }
};
