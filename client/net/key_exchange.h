#pragma once

#include <cstdint>

// The session-key exchange that server code 34 starts, and what happens
// when it cannot complete.

// Server code 34: takes the service's version and, when byte 0 is 1, draws a
// new session key, installs its stream-cipher state and sends the key under
// the service's public key; from then on the link is enciphered. Always
// marks the reply as seen. A payload shorter than 5 bytes is ignored.
void OnKeyExchangeMessage(const std::uint8_t* payload, int length);

// 64 non-zero key bytes from the operating system's random source; false
// when the source fails.
bool DrawSessionKey(std::uint8_t* key);

// 1 once the last key exchange failed (no service key, a failed public-key
// step or no random bytes); the log-in shows it and the link is closed.
extern std::int32_t KeyExchangeFailed;

// Logs the reason, sets KeyExchangeFailed and closes both sockets; the
// frame that needed the key is never queued.
void FailKeyExchange(const char* reason);
