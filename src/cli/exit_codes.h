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
// A one-shot run stopped by a signal ends with 128 + its number, as a shell reports it
// (130 for Ctrl+C, 143 for SIGTERM).
constexpr int kSignalBase = 128;

}  // namespace exitcode
