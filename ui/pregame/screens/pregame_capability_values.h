#pragma once

#include <cstdint>

// A pre-game flag and a pre-game byte that the capability record of the
// world join sends.
struct PregameCapabilityRecord {
    std::uint8_t flag = 0;
    std::uint8_t byte = 0;
};
const PregameCapabilityRecord& PregameCapabilityValues();
