#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/interface_values.h"

// The input copied into a zeroed buffer of the record size the writer reads.
inline std::vector<std::uint8_t> Sized(const std::uint8_t* record, std::size_t length, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), record, std::min(length, size));
    return bytes;
}

// One data store with the interface's values, kept for every input.
inline InterfaceDataStore& RecordStore()
{
    static InterfaceDataStore* store = [] {
        auto* made = new InterfaceDataStore;
        RegisterInterfaceValues(*made);
        return made;
    }();
    return *store;
}
