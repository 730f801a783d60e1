#include "console/wheel_scroll.h"

namespace {

constexpr int kDeltaPerNotch = 120;
constexpr int kLinesPerNotch = 3;

}  // namespace

int WheelAccumulator::add(int delta) {
    if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0)) {
        m_rest = 0;
    }
    // Whole notches of the delta first, so the sum below stays within two notches.
    const int lines = wheelScrollLines(delta);
    m_rest += delta % kDeltaPerNotch;
    const int more = wheelScrollLines(m_rest);
    m_rest %= kDeltaPerNotch;
    return lines + more;
}

int wheelScrollLines(int delta) {
    // Divided first: whole notches only, and no overflow at the ends of the range.
    int notches = delta / kDeltaPerNotch;
    if (notches < 0) {
        notches = -notches;
    }
    const int lines = notches * kLinesPerNotch;
    return delta > 0 ? -lines : lines;
}
