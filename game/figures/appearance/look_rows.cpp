#include "game/figures/appearance/look_rows.h"

#include "game/figures/templates/figure_template.h"
#include "game/objects/records/record_accessors.h"

namespace {

// objects.csv columns of worn items.
constexpr int kHeadSkinColumn = 4;
constexpr int kBodySkinColumn = 5;
constexpr int kArmsSkinColumn = 7;
constexpr int kLbodySkinColumn = 8;
constexpr int kBootsSkinColumn = 9;
constexpr int kGlovesSkinColumn = 10;
constexpr int kLegsSkinColumn = 11;
constexpr int kTorsoKindColumn = 20;
constexpr int kLegKindColumn = 21;
constexpr int kEmblemTextureColumn = 22;
constexpr int kHelmetHeadColumn = 23;
constexpr int kHoodModeColumn = 24;
constexpr int kFullHelmetColumn = 26;
constexpr int kArmsValueColumn = 28;
constexpr int kGlovesValueColumn = 29;
constexpr int kLegsValueColumn = 30;
constexpr int kBootsValueColumn = 31;
constexpr int kFirstOverrideColumn = 32;
constexpr int kCloakTextureColumn = 38;
constexpr int kHelmetModelColumn = 39;
constexpr int kHelmetTextureColumn = 40;
constexpr int kFirstHeadSetHelmetColumn = 41;
constexpr int kHelmetMorphSetColumn = 50;
constexpr int kFig3BodySkinColumn = 67;
constexpr int kFig3ArmsSkinColumn = 69;
constexpr int kFig3LegsSkinColumn = 70;
constexpr int kFig3GlovesSkinColumn = 71;
constexpr int kFig3BootsSkinColumn = 72;
constexpr int kFig3CloakTextureColumn = 73;
constexpr int kHidesArmsColumn = 74;
constexpr int kHelmetTypeColumn = 75;
constexpr int kFig3HelmetTextureColumn = 80;
constexpr int kFirstHelmetSetColumn = 81;

// monsters.csv columns of the wearer's looks.
constexpr int kFirstLayerColumn = 15;  // kinds 1..6, layers A, B, C each
constexpr int kWornItemFlagColumn = 48;
constexpr int kCloakOnlyColumn = 49;
constexpr int kItemOverrideColumn = 50;
constexpr int kLowerBodyColumn = 51;
constexpr int kFullBodyColumn = 52;
constexpr int kSleeveColumn = 53;
constexpr int kHeadSetColumn = 54;
constexpr int kHelmetScaleColumn = 55;
constexpr int kHelmetSetColumn = 56;
constexpr int kHidesHelmetColumn = 57;
constexpr int kEmblemCapableColumn = 58;
constexpr int kMonsterCloakTextureColumn = 59;
constexpr int kBootsTextureColumn = 60;
constexpr int kFig3BootsTextureColumn = 61;
constexpr int kSkinTintColumn = 62;
constexpr int kAlternateSkinTintColumn = 63;
constexpr int kEyeTextureColumn = 64;
constexpr int kAlternateEyeTextureColumn = 65;
constexpr int kLimbTintColumn = 66;  // bits: arms, gloves, legs, boots
constexpr int kHairFlagColumn = 67;
constexpr int kFirstBaseTextureColumn = 69;  // kinds 0..6
constexpr int kHelmetMorphRaceColumn = 83;
constexpr int kTextureVariantColumn = 84;
constexpr int kAlternateVariantColumn = 85;
constexpr int kLimbPartsColumn = 86;  // bits: legs, boots, arms, gloves

// monnifs.csv columns.
constexpr int kCatalogueRowColumn = 14;
constexpr std::array<int, 5> kHoodMorphColumns = {17, 18, 19, 20, 29};

bool Bit(int value, int bit) {
    return ((value >> bit) & 1) != 0;
}

}  // namespace

WornItemRow GetWornItemRow(int row) {
    const auto& c = GetObjectRecord(row).column;
    WornItemRow item;
    item.torsoKind = c[kTorsoKindColumn];
    item.legKind = c[kLegKindColumn];
    item.hoodMode = c[kHoodModeColumn];
    item.fullHelmet = c[kFullHelmetColumn] != 0;
    item.helmetHead = c[kHelmetHeadColumn];
    item.helmetType = c[kHelmetTypeColumn];
    item.hidesArms = c[kHidesArmsColumn] != 0;
    item.arms = c[kArmsValueColumn];
    item.gloves = c[kGlovesValueColumn];
    item.legs = c[kLegsValueColumn];
    item.boots = c[kBootsValueColumn];
    for (std::size_t i = 0; i < item.overrides.size(); ++i) item.overrides[i] = c[kFirstOverrideColumn + i];
    item.cloakTexture = c[kCloakTextureColumn];
    item.fig3CloakTexture = c[kFig3CloakTextureColumn];
    item.emblemTexture = c[kEmblemTextureColumn];
    item.helmetModel = c[kHelmetModelColumn];
    item.helmetTexture = c[kHelmetTextureColumn];
    item.fig3HelmetTexture = c[kFig3HelmetTextureColumn];
    for (std::size_t i = 0; i < item.headSetHelmets.size(); ++i) {
        item.headSetHelmets[i] = c[kFirstHeadSetHelmetColumn + i];
    }
    for (std::size_t i = 0; i < item.helmetSetModels.size(); ++i) item.helmetSetModels[i] = c[kFirstHelmetSetColumn + i];
    item.helmetMorphSet = c[kHelmetMorphSetColumn];
    item.skins = {c[kHeadSkinColumn],  c[kBodySkinColumn], c[kLbodySkinColumn],  c[kLegsSkinColumn],
                  c[kBootsSkinColumn], c[kArmsSkinColumn], c[kGlovesSkinColumn]};
    item.fig3Skins = {0, c[kFig3BodySkinColumn], 0, c[kFig3LegsSkinColumn], c[kFig3BootsSkinColumn],
                      c[kFig3ArmsSkinColumn], c[kFig3GlovesSkinColumn]};
    return item;
}

int GetWornItemColumn(int row, int column) {
    return column >= 0 && column <= ObjectRecord::kLastColumn ? GetObjectRecord(row).column[column] : 0;
}

MonsterLookRow GetMonsterLookRow(int monster) {
    const auto& c = GetMonsterRecord(monster).column;
    MonsterLookRow look;
    look.wornItemFlag = c[kWornItemFlagColumn];
    look.cloakOnly = c[kCloakOnlyColumn];
    look.itemOverride = c[kItemOverrideColumn] != 0;
    look.lowerBody = c[kLowerBodyColumn] != 0;
    look.fullBody = c[kFullBodyColumn] != 0;
    look.sleeve = c[kSleeveColumn] != 0;
    look.headSet = c[kHeadSetColumn];
    look.helmetScale = c[kHelmetScaleColumn];
    look.helmetSet = c[kHelmetSetColumn];
    look.hidesHelmet = c[kHidesHelmetColumn] != 0;
    look.emblemCapable = c[kEmblemCapableColumn] != 0;
    look.cloakTexture = c[kMonsterCloakTextureColumn];
    look.bootsTexture = c[kBootsTextureColumn];
    look.fig3BootsTexture = c[kFig3BootsTextureColumn];
    look.skinTint = c[kSkinTintColumn];
    look.alternateSkinTint = c[kAlternateSkinTintColumn];
    look.eyeTexture = c[kEyeTextureColumn];
    look.alternateEyeTexture = c[kAlternateEyeTextureColumn];
    const int limbs = c[kLimbTintColumn];
    look.armsTinted = Bit(limbs, 0);
    look.glovesTinted = Bit(limbs, 1);
    look.legsTinted = Bit(limbs, 2);
    look.bootsTinted = Bit(limbs, 3);
    look.hairFlag = c[kHairFlagColumn];
    for (std::size_t kind = 0; kind < kLookPartKinds; ++kind) {
        look.baseTextures[kind] = c[kFirstBaseTextureColumn + kind];
        if (kind == 0) continue;
        for (std::size_t layer = 0; layer < 3; ++layer) {
            look.layerTextures[kind][layer] = c[kFirstLayerColumn + (kind - 1) * 3 + layer];
        }
    }
    look.helmetMorphColumn = c[kHelmetMorphRaceColumn];
    look.textureVariant = c[kTextureVariantColumn];
    look.alternateTextureVariant = c[kAlternateVariantColumn];
    const int parts = c[kLimbPartsColumn];
    look.hasLegs = Bit(parts, 0);
    look.hasBoots = Bit(parts, 1);
    look.hasArms = Bit(parts, 2);
    look.hasGloves = Bit(parts, 3);
    return look;
}

bool IsFig3Model(int model) {
    const int kind = GetMonNifRecord(model).column[MonNifRecord::kVersionColumn];
    return kind == kFxaFigureKind || kind == kFig3FigureKind;
}

int Fig3CatalogueRow(int model) {
    return IsFig3Model(model) ? GetMonNifRecord(model).column[kCatalogueRowColumn] : 0;
}

std::array<int, 5> HoodMorphValues(int model) {
    const auto& c = GetMonNifRecord(model).column;
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = c[static_cast<std::size_t>(kHoodMorphColumns[i])];
    return values;
}
