#pragma once

#include <cstdint>

struct StatusDisplayContext;

// The performance log "intel.log" in the documents folder: while its switch
// holds kStatsLogOn, at most one line a second with the milliseconds since
// the first line, the frame rate, the bytes per second received over TCP and
// UDP, the latency and the packet loss; each run of lines starts with a
// blank line and a header.

inline constexpr std::int32_t kStatsLogOn = 3;

struct PerformanceLogState {
    std::int32_t statsLogSwitch = 0;  // the log is written while it holds kStatsLogOn
    bool headerPending = true;
    bool firstTickTaken = false;
    std::uint32_t firstTick = 0;      // system ms of the first line in the process
    std::uint32_t lastTick = 0;       // system ms of the last line
};
PerformanceLogState& PerformanceLog();

// The frame's step of the log at the system tick (ms) with the network
// statistics of the status context. A file that cannot be opened skips the
// line; the next second tries again.
void WritePerformanceLog(std::uint32_t tick, const StatusDisplayContext& network);
