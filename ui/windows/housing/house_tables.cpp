/*
 * Reads the house model and texture tables from the housing archive into one shared HousingTables,
 * with a row's number as its index, and answers lookups by model number. LoadHousingTables opens
 * each table and hands its reader to a row reader, which fetches the scenes or textures through a
 * loader function. The tables and the loaded mark are module state used without a lock. A pointer
 * from FindHouseModel leads into the model vector, so it must not be kept across a reload or an
 * unload.
 */
#include "ui/windows/housing/house_tables.h"

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/world/tables/world_tables.h"
#include "platform/file/file_system.h"
#include "ui/windows/housing/placed_houses.h"
#include "util/csv/csv_reader.h"
#include "util/text/bounded_text.h"

namespace {

// Highest numbers a table may announce; a larger N is a damaged table.
constexpr int kMostHouseModels = 4096;
constexpr int kMostHouseTextures = 65536;
constexpr int kHeaderRows = 1;

HousingTables gTables;
bool gLoaded = false;

// N from the first row, then the header skipped; -1 for a table without a
// usable N.
int ReadHighestNumber(CsvReader& reader, int most) {
    // The number read here sizes a vector, so it is bounded before anything is allocated; 0 passes
    // and leaves only the unused entry 0.
    if (!reader.NextRow()) return -1;
    const int highest = reader.GetInt(-1);
    if (highest < 0 || highest > most) return -1;
    for (int i = 0; i < kHeaderRows; ++i) reader.NextRow();
    return highest;
}

}  // namespace

void ReadHouseModels(CsvReader& reader, HouseSceneLoader load, std::vector<HouseModel>& out) {
    out.clear();
    const int highest = ReadHighestNumber(reader, kMostHouseModels);
    if (highest < 0) return;
    out.resize(static_cast<std::size_t>(highest) + 1);
    // With N = 3 the vector holds entries 0..3, so a row numbered 4 is skipped; when two rows
    // share a number, the later one overwrites the fields.
    while (reader.NextRow()) {
        const int number = reader.GetInt(0);
        if (number < 1 || number > highest) continue;
        HouseModel& model = out[static_cast<std::size_t>(number)];
        char exterior[kHouseFileSize];
        char interior[kHouseFileSize];
        // These calls name no column, so their order must stay the column order of the row.
        reader.GetString(model.name, sizeof model.name, "");
        reader.GetString(exterior, sizeof exterior, "");
        reader.GetString(interior, sizeof interior, "");
        model.roofBase = reader.GetInt(0);
        model.materialBase = reader.GetInt(0);
        model.doorBase = reader.GetInt(0);
        model.trimBase = reader.GetInt(0);
        model.chimneyEffect = reader.GetInt(0);
        model.bannerPattern = reader.GetInt(0);
        model.shieldPattern = reader.GetInt(0);
        // Without a loader the name and numbers of the row are still kept; an empty file name
        // gives a null scene and no load call.
        if (load != nullptr) {
            model.exterior = exterior[0] != '\0' ? load(exterior, true) : nullptr;
            model.interior = interior[0] != '\0' ? load(interior, false) : nullptr;
        }
    }
}

void ReadHouseTextures(CsvReader& reader, HouseTextureLoader load, std::vector<HouseTexture>& out) {
    out.clear();
    const int highest = ReadHighestNumber(reader, kMostHouseTextures);
    if (highest < 0) return;
    out.resize(static_cast<std::size_t>(highest) + 1);
    while (reader.NextRow()) {
        const int number = reader.GetInt(0);
        if (number < 1 || number > highest) continue;
        HouseTexture& texture = out[static_cast<std::size_t>(number)];
        char file[kHouseFileSize];
        reader.GetString(texture.name, sizeof texture.name, "");
        reader.GetString(file, sizeof file, "");
        if (load != nullptr && file[0] != '\0') texture.texture = load(file);
    }
}

ObjectRef<NiNode> LoadHouseScene(const char* name, bool) {
    // A name has at most 255 characters; folder, extension and terminator add 19, so 274 of the
    // 288 bytes are the most used.
    char path[kHouseFileSize + 32];
    FormatBounded(path, sizeof path, "zirodova/nifs/%s.nif", name);
    NiObjectStream stream;
    if (!stream.LoadFile(path) || stream.GetTopCount() == 0) return nullptr;
    return NiDynamicCast<NiNode>(stream.GetTopObject(0));
}

ObjectRef<NiSourceTexture> LoadHouseTexture(const char* file) {
    char path[kHouseFileSize + 32];
    FormatBounded(path, sizeof path, "zirodova/textures/%s.dds", file);
    if (!PathExists(path)) return nullptr;
    return NiSourceTexture::CreateFromFile(path, NiTexturePrefs{});
}

bool LoadHousingTables(bool loose) {
    // Answers true when already loaded, false when the data is absent.
    if (gLoaded || !IsHousingDataPresent(loose)) return gLoaded;
    CsvReader models(kHouseModelTable, kHousingArchive, 0);
    if (models.IsOpen()) ReadHouseModels(models, LoadHouseScene, gTables.models);
    CsvReader textures(kHouseTextureTable, kHousingArchive, 0);
    if (textures.IsOpen()) ReadHouseTextures(textures, LoadHouseTexture, gTables.textures);
    // Set even when a table did not open, so later calls do not read the archive again until the
    // mark is cleared.
    gLoaded = true;
    return gLoaded;
}

void UnloadHousingData() {
    RemoveAllPlacedHouses();
    gTables = HousingTables{};
    gLoaded = false;
}

bool IsHousingDataLoaded() { return gLoaded; }

HousingTables& CurrentHousingTables() { return gTables; }

void MarkHousingDataLoaded(bool loaded) { gLoaded = loaded; }

const HouseModel* FindHouseModel(int model) {
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (model < 1 || static_cast<std::size_t>(model) >= gTables.models.size()) return nullptr;
    return &gTables.models[static_cast<std::size_t>(model)];
}

bool HouseModelHasRoot(int model, int exterior) {
    const HouseModel* found = FindHouseModel(model);
    if (found == nullptr) return false;
    if (exterior == 1) return found->exterior != nullptr;
    if (exterior == 0) return found->interior != nullptr;
    return false;
}
