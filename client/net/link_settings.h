#pragma once

#include <cstdint>

// The connection mode and the connect settings that the main initialisation
// sets up and the network code reads.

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
