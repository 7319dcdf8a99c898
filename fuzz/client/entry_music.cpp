// The entry music of a region from an untrusted "zones.dat": the first two
// bytes choose the region and the Ashcrown content, the rest is the file.

#include "client/session/world/entry_music.h"
#include "util/stream/memory_stream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 1 << 20)
        return 0;
    const int region = data[0];
    const bool ashcrown = (data[1] & 1) != 0;
    const std::size_t textSize = size - 2;
    MemoryStream stream;
    stream.InitCopy(data + 2, static_cast<std::int32_t>(textSize));
    const EntryMusicChoice choice = ChooseEntryMusic(stream, region, ashcrown);
    if (std::strlen(choice.name) >= sizeof(choice.name))
        std::abort();
    return 0;
}
