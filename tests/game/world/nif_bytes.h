#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/stream/ni_object_stream.h"

// The NIF the engine's own stream writes for one top-level object.
inline std::vector<std::uint8_t> NifBytes(NiObject* top) {
    NiObjectStream stream;
    stream.InsertTopObject(top);
    char* data = nullptr;
    std::uint32_t size = 0;
    if (!stream.SaveBuffer(data, size)) return {};
    std::unique_ptr<char[]> owned(data);
    return {reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + size};
}
