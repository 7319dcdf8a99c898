// Parses and imports arbitrary key blobs in the old export format.

#include <cstddef>
#include <cstdint>

#include "client/net/service_key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServiceKeyBlob parsed;
    if (ParseServiceKeyBlob(data, size, &parsed)) {
        if (parsed.modulus < data || parsed.exponent + parsed.exponentLength > data + size) __builtin_trap();
    }
    FreeServiceKey(ImportServiceKey(data, size));
    return 0;
}
