#pragma once

#include <cstdint>

// The client's own version: the content byte, then 1, 8, 8 ("1.88").
extern std::uint8_t ClientVersion[4];
void SetClientVersion();
// True when the first two version numbers equal the service's.
bool IsClientVersionCompatible();
