/*
 * Appends frame rate and network figures to a text log while a switch is on. WritePerformanceLog
 * decides on each call whether a line is due, and WriteLine writes it, after a header when one is
 * pending. The file is opened and closed for each write, so only the state in PerformanceLog lasts
 * between calls.
 */
#include "game/world/helpers/performance_log.h"

#include <cstdio>
#include <memory>

#include "game/world/status/status_display.h"
#include "util/folders/data_folders.h"

namespace {

constexpr const char* kLogName = "intel.log";
constexpr std::uint32_t kLineMs = 1000;

using LogFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

LogFile OpenLog() { return LogFile(OpenUserFile(kLogName, "at", kDocumentsFolder), &std::fclose); }

void WriteLine(PerformanceLogState& state, std::uint32_t tick, const StatusDisplayContext& network) {
    const LogFile file = OpenLog();
    // Leaving here keeps lastTick and headerPending unchanged, so the next call tries again and
    // the header is not lost.
    if (!file) return;
    if (state.headerPending) {
        std::fputs("================================\n", file.get());
        std::fputs("MSECS,FPS,TCP_BPS,UDP_BPS,LAT,PL\n", file.get());
        std::fputs("================================\n", file.get());
        state.headerPending = false;
    }
    std::fprintf(file.get(), "%08d,%04d,%05d,%05d,%05d,%04d\n", static_cast<int>(tick - state.firstTick),
                 network.framesLastSecond, network.tcpBytes, network.udpBytes, network.latency / 10,
                 network.packetLossPercent);
    state.lastTick = tick;
}

}  // namespace

PerformanceLogState& PerformanceLog() {
    static PerformanceLogState state;
    return state;
}

void WritePerformanceLog(std::uint32_t tick, const StatusDisplayContext& network) {
    PerformanceLogState& state = PerformanceLog();
    if (state.statsLogSwitch != kStatsLogOn) {
        // Only the first call after a run of lines gets in: it ends the run with a blank line and
        // arms the next header. The flag starts out true, so a process that never logs never
        // touches the file.
        if (!state.headerPending) {
            state.headerPending = true;
            if (const LogFile file = OpenLog()) std::fputc('\n', file.get());
        }
        return;
    }
    // Taken once per process, so later runs go on counting from the very first one.
    if (!state.firstTickTaken) {
        state.firstTick = tick;
        state.firstTickTaken = true;
    }
    // Unsigned subtraction stays right when the tick wraps: from 4294967000 to 704 is 1000 ms, and
    // a line is due.
    if (tick - state.lastTick >= kLineMs) WriteLine(state, tick, network);
}
