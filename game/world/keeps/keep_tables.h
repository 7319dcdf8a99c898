#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/world/nhd/nhd_grid.h"

// The catalogue of frontier keep pieces: piece types, tiers, textures and
// materials, read from the expansion archive's tables. Each table holds
// entries 0..N where row 1 names N; entry 0 stays empty.

inline constexpr int kKeepNameSize = 64;
inline constexpr int kKeepTierNameSize = 128;
inline constexpr int kKeepPathSize = 64;
inline constexpr int kKeepLevels = 5;
inline constexpr int kKeepRealms = 3;
inline constexpr int kKeepMaterialSlots = 6;
inline constexpr int kKeepDamageStates = 4;
inline constexpr int kKeepTextureIdlePasses = 50;

struct KeepPieceType {
    std::int32_t index = 0;
    char name[kKeepNameSize] = {};
    std::int32_t crumbleEffect = 0;
    bool noHookpoints = false;
    bool flag = false;
    std::int32_t rubbleEffects[3] = {};
    ObjectRef<NiNode> model;
    std::int32_t heightGrid = -1;
};

struct KeepTier {
    std::int32_t tierNumber = 0;
    char name[kKeepTierNameSize] = {};
    std::int32_t levelPieceTypes[kKeepLevels] = {-1, -1, -1, -1, -1};
};

struct KeepTexture {
    ObjectRef<NiSourceTexture> texture;
    std::int32_t clampMode = 0;
    char name[kKeepNameSize] = {};
    char path[kKeepPathSize] = {};
    bool loaded = false;
    std::int32_t idlePasses = 0;
};

struct KeepMaterialSlot {
    std::int32_t baseTexture = 0;
    std::int32_t secondTexture = 0;
};

struct KeepMaterial {
    std::int32_t index = 0;
    char name[kKeepNameSize] = {};
    bool door = false;
    KeepMaterialSlot slots[kKeepRealms][kKeepMaterialSlots];
    bool damageOverlay = false;
    std::int32_t greyLevel = 0;
};

struct KeepTables {
    std::vector<KeepPieceType> pieceTypes;
    std::vector<KeepTier> tiers;
    std::vector<KeepTexture> textures;
    std::vector<KeepMaterial> materials;
    // The texture entry of each damage state 1..4 (index 0 unused).
    std::int32_t damageOverlays[kKeepDamageStates + 1] = {};
    NhdGridTable heightGrids;
};

// Loads the piece model with its height grid; false when the model cannot be
// read. Set by the keep builder.
using KeepPieceModelLoader = bool (*)(KeepPieceType& type, const char* modelName, NhdGridTable& grids);

// Readers of one table each; the tables come from the expansion archive, or
// from loose files when those are asked for.
bool ReadKeepPieceTypes(KeepTables& tables, KeepPieceModelLoader loader);
bool ReadKeepTiers(KeepTables& tables);
void ReadKeepTextures(KeepTables& tables);
void ReadKeepMaterials(KeepTables& tables);

// Loads a texture entry once from its path; the loaded mark is set even
// when the file fails, so it is not tried again until released.
NiSourceTexture* LoadKeepTexture(KeepTexture& entry);
// Releases textures nothing but the table has used for 51 passes.
void ReleaseUnusedKeepTextures(KeepTables& tables);

// The keep data files.
inline constexpr char kKeepArchive[] = "marchfall/marchfall.mpk";
