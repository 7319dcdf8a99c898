#pragma once

#include <cstdint>

// The two receive pumps of the world session and the waits: window
// messages first, then every whole server frame to the dispatcher.

// ClearMessages, then (online) every whole TCP frame to DispatchServerMessage
// between trace marks 99 and 98. Returns what ClearMessages returned.
std::uint64_t ReceiveTcpPump();
// ClearMessages, then (online) every frame of every waiting datagram to
// DispatchServerMessage between trace marks 97 and 96. Returns what
// ClearMessages returned, or 0 when offline.
std::uint64_t ReceiveUdpPump();
