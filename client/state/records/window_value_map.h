#pragma once

#include <cstdint>
#include <map>

// An integer map a window object holds (the looping sound handles by sound
// id, for one).
using WindowValueMap = std::map<std::int32_t, std::int32_t>;

void SetWindowMapValue(WindowValueMap& map, std::int32_t key, std::int32_t value);
// The key's value; an absent key is inserted with 0.
std::int32_t GetWindowMapValue(WindowValueMap& map, std::int32_t key);
