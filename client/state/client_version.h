#pragma once

#include <array>
#include <cstdint>

// The client's own version: the content byte, then 1, 8, 8 ("1.88").
std::array<std::uint8_t, 4>& ClientVersion();
void SetClientVersion();
// True when the first two version numbers equal the service's.
bool IsClientVersionCompatible();
