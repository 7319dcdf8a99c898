#pragma once

// Waits that pump the network until a server message has arrived. Every
// wait ends early on a lost link or a quit request; the waits that the
// service might never answer end after their number of periods.

bool WaitForKeyExchange();
bool WaitForLoginReply();
bool WaitForSessionId();
bool WaitForCode45();
bool WaitForPlayerInfo();
bool WaitForUdpConfirm();
bool WaitForCode43();
// Waits for the realm assignment (code 254); its value, or 0 when none came.
int WaitForRealmAssignment();

// Periods of 1000 ms that the session-id, code-45 and realm waits allow.
inline constexpr int kOpenWaitPeriods = 30;
