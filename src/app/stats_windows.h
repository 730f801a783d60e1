// The Statistics window: made at start over the history's figures, opened from View →
// Statistics on the server of the page in front (all servers when it has none).
#pragma once

class Tfrm_Statistics;

namespace app {

// After the history windows (it asks the history).
void createStatsWindows();
Tfrm_Statistics* statisticsWindow();

}  // namespace app
