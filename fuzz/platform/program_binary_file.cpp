#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/d3d9/gl/program_binary_file.h"

// A kept program's file of any bytes: read for a fixed key, and one that is
// taken writes back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ProgramBinaryKey kKey{"vendor\nrenderer\nversion", "vertex", "fragment"};
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    if (const auto binary = DecodeProgramBinaryFile(file, kKey)) {
        if (EncodeProgramBinaryFile(kKey, *binary) != file) std::abort();
    }
    return 0;
}
