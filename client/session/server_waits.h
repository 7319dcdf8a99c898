#pragma once

struct LoginExchange;

// Waits that pump the network until a server message has arrived, told by
// the log-in exchange they are handed; the waits for one message clear its
// flag first. Every wait ends early on a lost link or a quit request; the
// waits that the service might never answer end after their number of
// periods.

bool WaitForKeyExchange(const LoginExchange& exchange);
bool WaitForLoginReply(const LoginExchange& exchange);
bool WaitForSessionId(LoginExchange& exchange);
bool WaitForCode45(LoginExchange& exchange);
bool WaitForPlayerInfo(LoginExchange& exchange);
bool WaitForUdpConfirm(LoginExchange& exchange);
bool WaitForCode43(LoginExchange& exchange);
// Waits for the realm assignment (code 254); its value, or 0 when none came.
int WaitForRealmAssignment(LoginExchange& exchange);

// Periods of 1000 ms that the session-id, code-45 and realm waits allow.
inline constexpr int kOpenWaitPeriods = 30;
