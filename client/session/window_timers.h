#pragma once

#include <cstdint>

// The client's window timers: network statistics with the ping and the
// link watch (10), the end of a wait period (11), the keep-alive of the
// world join (12) and the inactivity watch (15).

inline constexpr std::uintptr_t kStatisticsTimer = 10;
inline constexpr std::uintptr_t kWaitPeriodTimer = 11;
inline constexpr std::uintptr_t kKeepAliveTimer = 12;
inline constexpr std::uintptr_t kInactivityTimer = 15;

// 0 active, 1 the idle limit reached, 2 the limit plus five minutes.
extern std::int32_t InactivityState;
// Set by timer 11 when a wait period ends.
extern std::int32_t WaitTimedOut;
// Datagram frames lost in the last statistics tick, in percent.
extern std::int32_t UdpLossPercent;

// Handles a timer message of the main window.
void OnWindowTimer(std::uintptr_t timerId);
