// A list's selection as its window shows it: the logic picks the row, the view only shows it.
#pragma once

class ListSelection {
public:
    virtual ~ListSelection() = default;
    // The selected row, or -1 when none.
    virtual int selectedRow() const = 0;
    // Selects this one row and scrolls it into view; -1 clears the selection.
    virtual void selectRow(int row) = 0;
};
