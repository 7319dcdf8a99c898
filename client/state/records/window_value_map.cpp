/*
 * Writes and reads a window's integer map; setting a key replaces its earlier value.
 */
#include "client/state/records/window_value_map.h"

void SetWindowMapValue(WindowValueMap& map, std::int32_t key, std::int32_t value) {
    map[key] = value;
}

// The lookup can insert, so the map cannot be const.
std::int32_t GetWindowMapValue(WindowValueMap& map, std::int32_t key) {
    return map[key];
}
