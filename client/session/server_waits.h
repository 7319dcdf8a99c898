#pragma once

struct LoginExchange;
struct NetLinkBlock;

// Waits that pump the link they are handed until a server message has
// arrived, told by the log-in exchange they are handed; the waits for one
// message clear its flag first. Every wait ends early on a lost link or a quit request; the
// waits that the service might never answer end after their number of
// periods.

bool WaitForKeyExchange(NetLinkBlock& link, const LoginExchange& exchange);
bool WaitForLoginReply(NetLinkBlock& link, const LoginExchange& exchange);
bool WaitForSessionId(NetLinkBlock& link, LoginExchange& exchange);
bool WaitForCode45(NetLinkBlock& link, LoginExchange& exchange);
bool WaitForPlayerInfo(NetLinkBlock& link, LoginExchange& exchange);
bool WaitForUdpConfirm(NetLinkBlock& link, LoginExchange& exchange);
bool WaitForCode43(NetLinkBlock& link, LoginExchange& exchange);
// Waits for the realm assignment (code 254); its value, or 0 when none came.
int WaitForRealmAssignment(NetLinkBlock& link, LoginExchange& exchange);

// Periods of 1000 ms that the session-id, code-45 and realm waits allow.
inline constexpr int kOpenWaitPeriods = 30;
