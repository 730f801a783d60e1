#include "console/wheel_scroll.h"

namespace {

constexpr int kDeltaPerNotch = 120;
constexpr int kLinesPerNotch = 3;

}  // namespace

int wheelScrollLines(int delta) {
    // Divided first: whole notches only, and no overflow at the ends of the range.
    int notches = delta / kDeltaPerNotch;
    if (notches < 0) {
        notches = -notches;
    }
    const int lines = notches * kLinesPerNotch;
    return delta > 0 ? -lines : lines;
}
