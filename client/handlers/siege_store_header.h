#pragma once

#include <cstdint>

// The three header values of the last siege store (codes 99 and 229), kept
// for its purchase request (code 100). Value B is 255 for a store that
// code 229 opened.
struct SiegeStoreHeader {
    std::uint16_t valueA = 0;
    std::uint16_t valueB = 0;
    std::uint16_t valueC = 0;
};
extern SiegeStoreHeader SiegeStoreValues;
