#pragma once

#include <array>
#include <cstdint>

// What the appearance code reads of a worn item's objects.csv row, of the
// wearer's monsters.csv row and of its model's monnifs.csv row.

inline constexpr int kLookPartKinds = 7;  // Head to Gloves

struct WornItemRow {
    int torsoKind = 0;
    int legKind = 0;
    int hoodMode = 0;
    bool fullHelmet = false;
    int helmetHead = 0;
    int helmetType = 0;
    bool hidesArms = false;
    int arms = 0;
    int gloves = 0;
    int legs = 0;
    int boots = 0;
    // Body, Gloves, Lbody, Arms, Legs, Boots.
    std::array<int, 6> overrides{};
    int cloakTexture = 0;
    int fig3CloakTexture = 0;
    int emblemTexture = 0;
    int helmetModel = 0;
    int helmetTexture = 0;
    int fig3HelmetTexture = 0;
    std::array<int, 5> headSetHelmets{};    // head sets 1..5
    std::array<int, 8> helmetSetModels{};   // fig3 helmet sets 1..8
    int helmetMorphSet = 0;
    // Skin numbers by part kind 0..6 of the first figure set and of fig3.
    std::array<int, kLookPartKinds> skins{};
    std::array<int, kLookPartKinds> fig3Skins{};
};
WornItemRow GetWornItemRow(int row);
// A 16-bit column of the row (the per-race helmet morph columns).
int GetWornItemColumn(int row, int column);

struct MonsterLookRow {
    int wornItemFlag = 0;  // 1 no worn items; 2 textures but no part changes
    int cloakOnly = 0;
    bool itemOverride = false;
    bool lowerBody = false;
    bool fullBody = false;
    bool sleeve = false;
    int headSet = 0;
    int helmetScale = 0;
    int helmetSet = 0;
    bool hidesHelmet = false;
    bool emblemCapable = false;
    int cloakTexture = 0;
    int bootsTexture = 0;
    int fig3BootsTexture = 0;
    int skinTint = 0;
    int alternateSkinTint = 0;
    int eyeTexture = 0;
    int alternateEyeTexture = 0;
    bool armsTinted = false;
    bool glovesTinted = false;
    bool legsTinted = false;
    bool bootsTinted = false;
    int hairFlag = 0;
    // Part textures by part kind 0..6: the base and layers A, B and C.
    std::array<int, kLookPartKinds> baseTextures{};
    std::array<std::array<int, 3>, kLookPartKinds> layerTextures{};
    int helmetMorphColumn = 0;
    int textureVariant = 0;
    int alternateTextureVariant = 0;
    bool hasLegs = false;
    bool hasBoots = false;
    bool hasArms = false;
    bool hasGloves = false;
};
MonsterLookRow GetMonsterLookRow(int monster);

// A model row of a fig3 figure (kinds 2 and 3) and its catalogue row (the
// key of the part map and colour tables; 0 none).
bool IsFig3Model(int model);
int Fig3CatalogueRow(int model);
// The five hood morph values of the model row.
std::array<int, 5> HoodMorphValues(int model);
