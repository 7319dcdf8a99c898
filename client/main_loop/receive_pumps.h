#pragma once

#include <cstdint>

struct NetLinkBlock;

// The two receive pumps of the world session and the waits: window
// messages first, then every whole server frame to the dispatcher.

// ClearMessages, then (online) every whole TCP frame of the link to
// DispatchServerMessage between trace marks 99 and 98. Returns what
// ClearMessages returned.
std::uint64_t ReceiveTcpPump(NetLinkBlock& link);
// ClearMessages, then (online) every frame of every datagram waiting on the
// link to DispatchServerMessage between trace marks 97 and 96. Returns what
// ClearMessages returned, or 0 when offline.
std::uint64_t ReceiveUdpPump(NetLinkBlock& link);
