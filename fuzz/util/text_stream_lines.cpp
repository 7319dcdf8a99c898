// The memory stream's line walking under untrusted bytes: reads of every
// length, skips and seeks driven by the input.

#include "util/stream/memory_stream.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 1 << 20)
        return 0;
    const std::uint8_t control = data[0];
    MemoryStream stream;
    stream.InitCopy(data + 1, static_cast<std::int32_t>(size - 1));
    char line[64];
    // Gives 1 to 63, within the buffer: control 62 gives 63, and 63 gives 1.
    int lineSize = 1 + control % 63;
    for (int step = 0; step < 10000 && !stream.AtEnd(); ++step) {
        // The top two bits shift the cycle: below 64 it runs through 0, 1, 2; from 64 to 127 it
        // never skips; from 128 only the default is left.
        switch ((control >> 6) + step % 3) {
        case 0:
            stream.SkipLine();
            break;
        case 1:
            stream.ReadLine(line, lineSize);
            if (std::strlen(line) >= static_cast<std::size_t>(lineSize))
                __builtin_trap();
            break;
        default:
            stream.Peek();
            stream.ReadLine(line, sizeof(line));
            break;
        }
    }
    // Tries a position before the start and one past the end, then reads from wherever that leaves
    // the stream.
    stream.Seek(-1);
    stream.Seek(stream.Size() + 1);
    stream.ReadLine(line, sizeof(line));
    return 0;
}
