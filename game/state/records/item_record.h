#pragma once

#include <cstdint>

// An item as the client keeps it: parsed from the service's item record and
// read by the interface, the tooltips and the figure code.
inline constexpr int kItemTextSize = 128;
inline constexpr int kItemValues = 11;

struct ItemRecord {
    std::int32_t objectRow = 0;  // objects table row; -1 in an empty record
    std::int32_t model = 0;      // object row with the alternate flag in bit 16
    std::int32_t count = 0;
    std::int32_t values[kItemValues] = {};
    std::int32_t flags = 0;
    char name[kItemTextSize] = {};
    char firstEffectText[kItemTextSize] = {};
    std::int32_t firstEffectId = 0;
    char secondEffectText[kItemTextSize] = {};
    std::int32_t secondEffectId = 0;
};

// An all-zero record whose object row is -1: no item.
inline constexpr std::int32_t kNoItemRow = -1;
void ResetItemRecord(ItemRecord& record);
