#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The service's variable-length item record, for payload fixtures.
struct WireItem {
    int objectRow = 7;
    std::string name = "Item";
    std::uint8_t values[11] = {};  // values 1..11; value 6 is a 16-bit field
    int value6 = 0;
    int petModel = 0;
    int flags = 0;
    int count = 1;
    int firstEffect = -1;  // an effect block follows when set
    std::string firstEffectText;
    int secondEffect = -1;
    std::string secondEffectText;
};

std::vector<std::uint8_t> WireItemBytes(const WireItem& item);
