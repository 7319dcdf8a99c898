#pragma once

#include <cstddef>
#include <cstdint>

struct NetLinkBlock;

// The link's side of the session-key exchange that server code 34 starts,
// and what happens when it cannot complete.

// 64 non-zero key bytes from the operating system's random source; false
// when the source fails.
bool DrawSessionKey(std::uint8_t* key);
// Schedules the key's stream-cipher state and installs it as the link's
// cipher, replacing the one before.
void InstallSessionKey(NetLinkBlock& link, const std::uint8_t* key);
// Overwrites bytes that held key material.
void WipeBytes(std::uint8_t* bytes, std::size_t length);

// Logs the reason, sets the link's keyExchangeFailed and closes both of its
// sockets; the frame that needed the key is never queued.
void FailKeyExchange(NetLinkBlock& link, const char* reason);
