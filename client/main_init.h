#pragma once

#include <cstdint>

// Settings of the main initialisation that the network code reads.

inline constexpr std::int32_t kConnectionOffline = 1;
inline constexpr std::int32_t kConnectionOnline = 2;

// 1 offline (local play), 2 online; every client-message send tests it.
extern std::int32_t ConnectionMode;

struct SocketConfigRecord {
    char address[32] = {};
    std::int32_t streamPort = 0;
    std::int32_t portInUse = 0;
    std::int32_t sid = 0;
    std::int32_t connectMode = 0;
};
extern SocketConfigRecord SocketConfig;

// The client's own version: content byte, then the version numbers.
extern std::uint8_t ClientVersion[4];
