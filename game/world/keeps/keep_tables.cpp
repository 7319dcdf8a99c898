/*
 * Reads the keep tables from CSV and manages the textures they name. Each reader opens its file
 * through OpenKeepTable, sizes its vector from the count in the first row and fills entries by
 * index, so gaps keep default values and entry 0 is never written. Textures have to be read before
 * materials, because material texture numbers are checked against the texture table. Image files
 * are loaded later by LoadKeepTexture, and ReleaseUnusedKeepTextures drops those that nothing else
 * holds.
 */
#include "game/world/keeps/keep_tables.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <strings.h>

#include "game/world/log_hooks.h"
#include "util/csv/csv_reader.h"
#include "util/stream/loose_files.h"
#include "util/text/file_names.h"

namespace {

constexpr int kModelNameSize = 260;
constexpr int kMaxTableSize = 10000;

// Opens a keep table from the archive, or from "marchfall/<name>" as a loose
// file. The first row's first field is the highest index N; the header row
// after it is skipped. entries becomes N + 1; none when the table cannot be
// opened or N is out of range.
std::unique_ptr<CsvReader> OpenKeepTable(const char* name, int& entries) {
    char loose[96];
    std::snprintf(loose, sizeof loose, "marchfall/%s", name);
    auto reader = gUseLooseFiles ? std::make_unique<CsvReader>(loose, 0) : std::make_unique<CsvReader>(name, kKeepArchive, 0);
    if (!reader->IsOpen() || !reader->NextRow()) return nullptr;
    const int highest = reader->GetInt(-1);
    // The upper limit bounds the vectors that callers size from entries, at 10000 elements.
    if (highest < 0 || highest >= kMaxTableSize) {
        WorldDebugLog("Keep table %s names %d entries\n", name, highest);
        return nullptr;
    }
    reader->NextRow();
    entries = highest + 1;
    return reader;
}

// Visits each entry row whose first field lies in 1..size - 1.
template <typename Visit>
void ForEachEntry(CsvReader& reader, int size, Visit visit) {
    while (reader.NextRow()) {
        // Rows with other indexes are skipped, so a vector of that size can be indexed without
        // another check; a repeated index visits the same entry again.
        const int index = reader.GetInt(-1);
        if (index >= 1 && index < size) visit(index);
    }
}

// A level's piece type: the file value + 1, so -1 names none; a value that
// cannot name a piece type names none too.
std::int32_t LevelPieceType(int value) {
    // The largest int is refused because adding 1 would overflow; 7 becomes 8.
    return value >= -1 && value < std::numeric_limits<int>::max() ? value + 1 : 0;
}

std::int32_t ClampModeOf(int value) {
    switch (value) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return 3;
    }
}

}  // namespace

// Fails when the table cannot be opened, or at the first row whose model does not load. That row
// ends the reading, so entries filled before it stay in the table and later rows are not read. A
// null loader fails on the first valid row.
bool ReadKeepPieceTypes(KeepTables& tables, KeepPieceModelLoader loader) {
    int size = 0;
    const std::unique_ptr<CsvReader> opened = OpenKeepTable("mf_pieces.csv", size);
    if (!opened) return false;
    CsvReader& reader = *opened;
    tables.pieceTypes.assign(static_cast<std::size_t>(size), KeepPieceType{});
    bool loaded = true;
    while (loaded && reader.NextRow()) {
        const int index = reader.GetInt(-1);
        if (index < 1 || index >= size) continue;
        KeepPieceType& type = tables.pieceTypes[static_cast<std::size_t>(index)];
        type.index = index;
        // Each read takes the next field of the row, so these calls have to stay in column order.
        reader.GetString(type.name, sizeof type.name, "");
        char model[kModelNameSize];
        reader.GetString(model, sizeof model, "");
        type.crumbleEffect = reader.GetInt(0);
        type.noHookpoints = reader.GetInt(0) != 0;
        type.flag = reader.GetInt(0) != 0;
        for (std::int32_t& effect : type.rubbleEffects) effect = reader.GetInt(0);
        if (loader == nullptr || !loader(type, model, tables.heightGrids)) {
            WorldCriticalAndDebugLog("*** ERROR: Loading keep piece model %s!\n", model);
            WorldReportClientError(model);
            loaded = false;
        }
    }
    return loaded;
}

bool ReadKeepTiers(KeepTables& tables) {
    int size = 0;
    const std::unique_ptr<CsvReader> opened = OpenKeepTable("mf_tiers.csv", size);
    if (!opened) return false;
    CsvReader& reader = *opened;
    // The file counts tiers from 0; the table keeps tier n at n + 1.
    tables.tiers.assign(static_cast<std::size_t>(size), KeepTier{});
    while (reader.NextRow()) {
        const int number = reader.GetInt(-1);
        // A first row of 5 gives size 6, so numbers 0..4 are accepted and land in entries 1..5.
        if (number < 0 || number >= size - 1) continue;
        KeepTier& tier = tables.tiers[static_cast<std::size_t>(number + 1)];
        tier.tierNumber = number + 1;
        reader.GetString(tier.name, sizeof tier.name, "");
        for (std::int32_t& type : tier.levelPieceTypes) type = LevelPieceType(reader.GetInt(-1));
    }
    return true;
}

void ReadKeepTextures(KeepTables& tables) {
    int size = 0;
    const std::unique_ptr<CsvReader> opened = OpenKeepTable("mf_textures.csv", size);
    if (!opened) return;
    CsvReader& reader = *opened;
    tables.textures.assign(static_cast<std::size_t>(size), KeepTexture{});
    ForEachEntry(reader, size, [&](int index) {
        char name[kKeepNameSize];
        char file[kModelNameSize];
        reader.GetString(name, sizeof name, "");
        reader.GetString(file, sizeof file, "");
        if (name[0] == '\0' || file[0] == '\0') return;
        KeepTexture& entry = tables.textures[static_cast<std::size_t>(index)];
        const int slot = reader.GetInt(0);
        // The overlay is recorded before the image is looked for; if the file is missing, the
        // entry gets no path and LoadKeepTexture returns null for it.
        if (slot >= 1 && slot <= kKeepDamageStates) tables.damageOverlays[slot] = index;
        entry.clampMode = ClampModeOf(reader.GetInt(0));
        char path[kModelNameSize + 32];
        std::snprintf(path, sizeof path, "marchfall/nifs/%s.dds", file);
        const std::size_t length = std::strlen(path);
        // Name and path are stored together, and only for a file that exists and whose path fits
        // with its terminator.
        if (length < sizeof entry.path && FileExists(path)) {
            std::snprintf(entry.name, sizeof entry.name, "%s", name);
            std::memcpy(entry.path, path, length + 1);
        }
    });
}

void ReadKeepMaterials(KeepTables& tables) {
    int size = 0;
    const std::unique_ptr<CsvReader> opened = OpenKeepTable("mf_materials.csv", size);
    if (!opened) return;
    CsvReader& reader = *opened;
    tables.materials.assign(static_cast<std::size_t>(size), KeepMaterial{});
    const int textureCount = static_cast<int>(tables.textures.size());
    auto readSlot = [&](KeepMaterialSlot& slot) {
        slot.baseTexture = reader.GetInt(0);
        reader.SkipField();
        slot.secondTexture = reader.GetInt(0);
        // A texture number past the texture table names none.
        if (slot.baseTexture < 0 || slot.baseTexture >= textureCount) slot.baseTexture = 0;
        if (slot.secondTexture < 0 || slot.secondTexture >= textureCount) slot.secondTexture = 0;
    };
    ForEachEntry(reader, size, [&](int index) {
        KeepMaterial& material = tables.materials[static_cast<std::size_t>(index)];
        material.index = index;
        reader.GetString(material.name, sizeof material.name, "");
        material.door = strcasestr(material.name, "!door") != nullptr;
        // The file row holds slot 0 of every realm first, then slots 1..4 realm by realm, so two
        // loops are needed.
        for (auto& row : material.slots) readSlot(row[0]);
        for (auto& row : material.slots) {
            for (int slot = 1; slot <= 4; ++slot) readSlot(row[slot]);
        }
        // Slot 5 is not in the file; it repeats slot 1 for lookups by piece level 4, which ask for
        // level + 1.
        for (auto& row : material.slots) row[5] = row[1];
        material.damageOverlay = reader.GetInt(0) != 0;
        material.greyLevel = reader.GetInt(0);
    });
}

// The loaded flag is set even when the file gives no texture, so a failed load is not tried again
// on each call. The entry keeps its own reference to the texture, and the returned pointer adds
// none.
NiSourceTexture* LoadKeepTexture(KeepTexture& entry) {
    if (!entry.loaded && !entry.texture && entry.path[0] != '\0') {
        NiTexturePrefs prefs;
        prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
        prefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
        prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
        entry.texture = NiSourceTexture::CreateFromFile(entry.path, prefs);
        entry.loaded = true;
    }
    return entry.texture.Get();
}

void ReleaseUnusedKeepTextures(KeepTables& tables) {
    for (KeepTexture& entry : tables.textures) {
        if (!entry.texture) continue;
        // The entry itself holds one reference, so a count of 2 or more means something else still
        // uses the texture.
        if (entry.texture->GetRefCount() >= 2) {
            entry.idlePasses = 0;
        } else if (++entry.idlePasses > kKeepTextureIdlePasses) {
            // Idle passes must follow one another, since a pass that finds the texture in use
            // resets the count. Clearing loaded lets LoadKeepTexture read the file again on the
            // next request.
            entry.texture = nullptr;
            entry.loaded = false;
            entry.idlePasses = 0;
        }
    }
}
