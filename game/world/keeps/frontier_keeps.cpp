/*
 * Holds the single set of keep tables and one loaded flag, and answers questions about a placed
 * piece by following its record to a table entry. LoadFrontierKeeps has to run first: until the
 * flag is set, the piece queries return null, false or 0. GetKeepPieceHeightAt and
 * GetKeepPieceGridRadius go from keep and piece number to the piece type and on to its height
 * grid.
 */
#include "game/world/keeps/frontier_keeps.h"

#include "game/world/keeps/keep_building.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/zones/region_zones.h"
#include "util/text/file_names.h"

namespace {

KeepTables gTables;
bool gLoaded = false;

bool ArchivePresent() {
    // The file check runs once per process, so an archive that appears later is not noticed.
    static const bool present = FileExists(kKeepArchive);
    return present;
}

const KeepPieceType* PieceTypeOf(int piece, int keep) {
    if (!gLoaded || !IsKeepPieceLoaded(piece, keep)) return nullptr;
    const int type = GetKeepRecord(keep).pieces[piece].type;
    // Entry 0 is not a usable type: with a table of 50 entries, types 1 to 49 pass.
    if (type < 1 || type >= static_cast<int>(gTables.pieceTypes.size())) return nullptr;
    return &gTables.pieceTypes[static_cast<std::size_t>(type)];
}

}  // namespace

bool LoadFrontierKeeps() {
    if (!IsMarchfallRegion() || gLoaded || !ArchivePresent()) return true;
    NhdTableInit(gTables.heightGrids);
    // The tiers are read even if the piece types fail, and the flag is set either way, so a failed
    // load reports false once and later calls return true until FreeFrontierKeeps.
    const bool pieces = ReadKeepPieceTypes(gTables, LoadKeepPieceModel);
    const bool tiers = ReadKeepTiers(gTables);
    ReadKeepTextures(gTables);
    ReadKeepMaterials(gTables);
    gLoaded = true;
    return pieces && tiers;
}

void FreeFrontierKeeps() {
    if (!gLoaded) return;
    NhdReleaseAll(gTables.heightGrids);
    for (int keep = 0; keep < kKeepRecordCount; ++keep) RemoveKeep(keep);
    gTables.textures.clear();
    gTables.pieceTypes.clear();
    gTables.materials.clear();
    gTables.tiers.clear();
    for (std::int32_t& overlay : gTables.damageOverlays) overlay = 0;
    gLoaded = false;
}

bool AreFrontierKeepsLoaded() { return gLoaded; }

KeepTables& FrontierKeepTables() { return gTables; }

bool IsKeepPieceTypeLoaded(int type) {
    return gLoaded && type >= 1 && type < static_cast<int>(gTables.pieceTypes.size()) &&
           gTables.pieceTypes[static_cast<std::size_t>(type)].model;
}

const char* GetKeepPieceTierName(int piece, int keep) {
    if (!gLoaded || !IsKeepPieceLoaded(piece, keep)) return nullptr;
    const int tier = GetKeepRecord(keep).pieces[piece].tier;
    if (tier < 1 || tier >= static_cast<int>(gTables.tiers.size())) return nullptr;
    return gTables.tiers[static_cast<std::size_t>(tier)].name;
}

float GetKeepPieceHeightAt(int piece, int keep, float x, float y) {
    const KeepPieceType* type = PieceTypeOf(piece, keep);
    float height = 0.0f;
    if (type == nullptr || type->heightGrid < 0 || !NhdGetHeight(type->heightGrid, gTables.heightGrids, x, y, &height, 1.0f)) {
        return 0.0f;
    }
    return height;
}

std::int32_t GetKeepPieceGridRadius(int piece, int keep) {
    const KeepPieceType* type = PieceTypeOf(piece, keep);
    float radius = 0.0f;
    if (type == nullptr || type->heightGrid < 0 || !NhdGetRadius(gTables.heightGrids, type->heightGrid, &radius)) {
        return 0;
    }
    // The fraction is dropped: a radius of 12.9 gives 12.
    return static_cast<std::int32_t>(radius);
}

void ReleaseUnusedKeepTextures() {
    if (gLoaded) ReleaseUnusedKeepTextures(gTables);
}
