/*
 * Passes the input to the parser as a C string, so bytes after an embedded null go unseen, and
 * aborts if the 64-byte name is left unterminated.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/diagnostics/system_report.h"

// The distribution's name from an os-release text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    char name[64];
    ParseOsReleaseName(text.c_str(), name, sizeof name);
    if (std::memchr(name, '\0', sizeof name) == nullptr) std::abort();
    return 0;
}
