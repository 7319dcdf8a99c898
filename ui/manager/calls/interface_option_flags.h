#pragma once

#include <cstdint>

// The sixteen interface option values whose negation client code 220 sends.
inline constexpr int kInterfaceOptionFlags = 16;
extern std::int32_t InterfaceOptionFlags[kInterfaceOptionFlags];
