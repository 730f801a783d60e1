// The terminal client's exit statuses, one per way a run can end, so scripts can tell them apart.
#pragma once

namespace exitcode {

constexpr int kOk = 0;
// The configuration could not be read, or no password could be had.
constexpr int kError = 1;
constexpr int kUsage = 2;
constexpr int kConnectionFailed = 3;
constexpr int kLoginRefused = 4;
constexpr int kMissingRight = 5;
constexpr int kTimeout = 6;

}  // namespace exitcode
