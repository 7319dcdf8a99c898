#pragma once

#include <cstdint>

// The connection mode, the connect settings and the client's version that
// the main initialisation sets up and the network code reads.

inline constexpr std::int32_t kConnectionOffline = 1;
inline constexpr std::int32_t kConnectionOnline = 2;

// 1 offline (local play), 2 online; every client-message send tests it.
extern std::int32_t ConnectionMode;
// ConnectionMode as copied after the connect state and at start-up.
extern std::int32_t ConnectedMode;

// The connect settings of main.dat [socket], or of the command line.
struct SocketConfigRecord {
    char address[32] = {};
    std::int32_t streamPort = 0;
    std::int32_t portInUse = 0;
    std::int32_t sid = 0;
    std::int32_t connectMode = 0;
};
extern SocketConfigRecord SocketConfig;

// Sets the player control's motion rates and fills SocketConfig: main.dat
// [socket] "address" (default "0.0.0.0"), "stream_port" (default 1234) and
// "sid" (default 0); the command line's values when it gave any; a sid of 0
// empties the address and the configured port.
void ReadSocketConfig();

// The client's own version: the content byte, then 1, 8, 8 ("1.88").
extern std::uint8_t ClientVersion[4];
void SetClientVersion();
// True when the first two version numbers equal the service's.
bool IsClientVersionCompatible();
