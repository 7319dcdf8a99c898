#pragma once

#include <array>
#include <cstdint>

// What the appearance code reads of a worn item's objects.csv row, of the
// wearer's monsters.csv row and of its model's monnifs.csv row.

inline constexpr int kLookPartKinds = 7;  // Head to Gloves

// The columns each role is read from.
namespace look_columns {

// objects.csv columns of worn items.
inline constexpr int kHeadSkinColumn = 4;
inline constexpr int kBodySkinColumn = 5;
inline constexpr int kArmsSkinColumn = 7;
inline constexpr int kLbodySkinColumn = 8;
inline constexpr int kBootsSkinColumn = 9;
inline constexpr int kGlovesSkinColumn = 10;
inline constexpr int kLegsSkinColumn = 11;
inline constexpr int kTorsoKindColumn = 20;
inline constexpr int kLegKindColumn = 21;
inline constexpr int kEmblemTextureColumn = 22;
inline constexpr int kHelmetHeadColumn = 23;
inline constexpr int kHoodModeColumn = 24;
inline constexpr int kFullHelmetColumn = 26;
inline constexpr int kArmsValueColumn = 28;
inline constexpr int kGlovesValueColumn = 29;
inline constexpr int kLegsValueColumn = 30;
inline constexpr int kBootsValueColumn = 31;
inline constexpr int kFirstOverrideColumn = 32;
inline constexpr int kCloakTextureColumn = 38;
inline constexpr int kHelmetModelColumn = 39;
inline constexpr int kHelmetTextureColumn = 40;
inline constexpr int kFirstHeadSetHelmetColumn = 41;
inline constexpr int kHelmetMorphSetColumn = 50;
inline constexpr int kFig3BodySkinColumn = 67;
inline constexpr int kFig3ArmsSkinColumn = 69;
inline constexpr int kFig3LegsSkinColumn = 70;
inline constexpr int kFig3GlovesSkinColumn = 71;
inline constexpr int kFig3BootsSkinColumn = 72;
inline constexpr int kFig3CloakTextureColumn = 73;
inline constexpr int kHidesArmsColumn = 74;
inline constexpr int kHelmetTypeColumn = 75;
inline constexpr int kFig3HelmetTextureColumn = 80;
inline constexpr int kFirstHelmetSetColumn = 81;

// monsters.csv columns of the wearer's looks.
inline constexpr int kFirstLayerColumn = 15;  // kinds 1..6, layers A, B, C each
inline constexpr int kWornItemFlagColumn = 48;
inline constexpr int kCloakOnlyColumn = 49;
inline constexpr int kItemOverrideColumn = 50;
inline constexpr int kLowerBodyColumn = 51;
inline constexpr int kFullBodyColumn = 52;
inline constexpr int kSleeveColumn = 53;
inline constexpr int kHeadSetColumn = 54;
inline constexpr int kHelmetScaleColumn = 55;
inline constexpr int kHelmetSetColumn = 56;
inline constexpr int kHidesHelmetColumn = 57;
inline constexpr int kEmblemCapableColumn = 58;
inline constexpr int kMonsterCloakTextureColumn = 59;
inline constexpr int kBootsTextureColumn = 60;
inline constexpr int kFig3BootsTextureColumn = 61;
inline constexpr int kSkinTintColumn = 62;
inline constexpr int kAlternateSkinTintColumn = 63;
inline constexpr int kEyeTextureColumn = 64;
inline constexpr int kAlternateEyeTextureColumn = 65;
inline constexpr int kLimbTintColumn = 66;  // bits: arms, gloves, legs, boots
inline constexpr int kHairFlagColumn = 67;
inline constexpr int kFirstBaseTextureColumn = 69;  // kinds 0..6
inline constexpr int kHelmetMorphRaceColumn = 83;
inline constexpr int kTextureVariantColumn = 84;
inline constexpr int kAlternateVariantColumn = 85;
inline constexpr int kLimbPartsColumn = 86;  // bits: legs, boots, arms, gloves

// monnifs.csv columns.
inline constexpr int kCatalogueRowColumn = 14;
inline constexpr std::array<int, 5> kHoodMorphColumns = {17, 18, 19, 20, 29};

}  // namespace look_columns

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
