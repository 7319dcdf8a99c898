#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "client/main_loop/command_line.h"

// The command line of the client: every field stays terminated and within
// its size, whatever the line holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> line(data, data + size);
    line.push_back('\0');
    ParseCommandLine(line.data());
    for (const char* field : {CommandLineLogin.serverAddress, CommandLineLogin.accountName, CommandLineLogin.password,
                              CommandLineLogin.characterName})
        if (std::memchr(field, '\0', kLoginFieldSize) == nullptr) std::abort();
    return 0;
}
