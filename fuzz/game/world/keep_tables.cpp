// The frontier keep catalogue from untrusted bytes: the input holds the
// piece, tier, texture and material tables separated by NUL bytes, packed
// into the expansion archive of a memory installation.

#include <cstdint>
#include <vector>

#include "fuzz/game/world/memory_install.h"
#include "game/world/keeps/keep_tables.h"

namespace {

const char* const kTables[] = {"mf_pieces.csv", "mf_tiers.csv", "mf_textures.csv", "mf_materials.csv"};
constexpr std::size_t kTableCount = sizeof(kTables) / sizeof(kTables[0]);

// Every model loads, so the whole piece table is read.
bool AcceptModel(KeepPieceType&, const char*, NhdGridTable&) { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    std::vector<MpkInput> entries(kTableCount);
    std::size_t table = 0;
    for (std::size_t i = 0; i < kTableCount; ++i) entries[i].name = kTables[i];
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && table + 1 < kTableCount) {
            ++table;
        } else {
            entries[table].data.push_back(data[i]);
        }
    }
    PutMemoryArchive(kKeepArchive, entries);
    static KeepTables tables;
    tables = KeepTables{};
    ReadKeepPieceTypes(tables, AcceptModel);
    ReadKeepTiers(tables);
    ReadKeepTextures(tables);
    ReadKeepMaterials(tables);
    return 0;
}
