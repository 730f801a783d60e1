// How far a turn of the mouse wheel scrolls the console while the command input has the focus.
#pragma once

// Lines to scroll for a wheel delta (120 per notch), as ConsoleView::scrollLines takes them:
// three per whole notch, negative (up) for a positive delta. Less than a notch scrolls nothing.
int wheelScrollLines(int delta);
