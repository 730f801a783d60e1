// How far a turn of the mouse wheel scrolls the console while the command input has the focus.
#pragma once

// Lines to scroll for a wheel delta (120 per notch), as ConsoleView::scrollLines takes them:
// three per whole notch, negative (up) for a positive delta. Less than a notch scrolls nothing.
int wheelScrollLines(int delta);

// A touchpad sends many deltas smaller than a notch: they are added up until they make whole
// notches, so a slow swipe scrolls as far as the wheel would. Turning back drops what was kept.
class WheelAccumulator {
public:
    // The lines to scroll now for this delta, as wheelScrollLines gives them for whole notches.
    int add(int delta);
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;  // less than a notch, in the direction of the last delta
};
