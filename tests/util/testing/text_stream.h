#pragma once

#include <cstdint>
#include <string>

#include "util/stream/memory_stream.h"

// A stream over a copy of the text.
class TextStream : public MemoryStream {
public:
    explicit TextStream(const std::string& text) { InitCopy(text.data(), static_cast<std::int32_t>(text.size())); }
};
