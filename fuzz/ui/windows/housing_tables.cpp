/*
 * Parses one of the two housing tables from text and checks that the stored names are terminated
 * within their size. The loaders passed to the readers stand where scenes and textures would be
 * opened: they check the length of the file name and return null, so no model or texture file is
 * needed.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/windows/housing/house_tables.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

ObjectRef<NiNode> NoScene(const char* name, bool) {
    // A length equal to kHouseFileSize already fails, since the terminator needs the last byte.
    if (std::strlen(name) >= kHouseFileSize) std::abort();
    return nullptr;
}

ObjectRef<NiSourceTexture> NoTexture(const char* file) {
    if (std::strlen(file) >= kHouseFileSize) std::abort();
    return nullptr;
}

}  // namespace

// The two housing tables: the first byte picks the model or the texture
// table, the rest is the table's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    MemoryStream stream;
    stream.InitCopy(data + 1, static_cast<std::int32_t>(size - 1));
    CsvReader reader(stream, 0);
    if ((data[0] & 1) == 0) {
        std::vector<HouseModel> models;
        ReadHouseModels(reader, NoScene, models);
        for (const HouseModel& m : models) {
            if (std::strlen(m.name) >= kHouseNameSize) std::abort();
        }
    } else {
        std::vector<HouseTexture> textures;
        ReadHouseTextures(reader, NoTexture, textures);
        for (const HouseTexture& t : textures) {
            if (std::strlen(t.name) >= kHouseNameSize) std::abort();
        }
    }
    return 0;
}
