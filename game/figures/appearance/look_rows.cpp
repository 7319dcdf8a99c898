/*
 * Translates raw table columns into named look fields, so that figure code need not know column
 * numbers. Item and monster rows are filled into structs returned by value, with flags taken as
 * non-zero tests or single bits and runs of neighbouring columns copied into arrays. The model
 * functions at the end read a different table and tell which models are fig3, their catalogue row
 * and their hood morph values. Nothing is cached or written back, so each call reads the table
 * again.
 */
#include "game/figures/appearance/look_rows.h"

#include "game/figures/templates/figure_template.h"
#include "game/state/records/record_accessors.h"

using namespace look_columns;

namespace {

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
    // The overrides occupy consecutive columns, so the array's size decides how many are read;
    // enlarging it would run into whatever columns follow.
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
    // The fig3 list keeps the slot order of the skins above: head, body, lower body, legs, boots,
    // arms, gloves. Head and lower body have no fig3 column and hold 0 so that one index fits both
    // lists.
    item.fig3Skins = {0, c[kFig3BodySkinColumn], 0, c[kFig3LegsSkinColumn], c[kFig3BootsSkinColumn],
                      c[kFig3ArmsSkinColumn], c[kFig3GlovesSkinColumn]};
    return item;
}

int GetWornItemColumn(int row, int column) {
    // The column may itself come from table data, as a creature's helmet morph column does, so it
    // is checked against both ends; outside them the answer is 0.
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
    // One column packs four flags, lowest bit first: a value of 5 tints arms and legs but not
    // gloves or boots.
    const int limbs = c[kLimbTintColumn];
    look.armsTinted = Bit(limbs, 0);
    look.glovesTinted = Bit(limbs, 1);
    look.legsTinted = Bit(limbs, 2);
    look.bootsTinted = Bit(limbs, 3);
    look.hairFlag = c[kHairFlagColumn];
    for (std::size_t kind = 0; kind < kLookPartKinds; ++kind) {
        look.baseTextures[kind] = c[kFirstBaseTextureColumn + kind];
        // Kind 0 has a base texture but no layer columns, so its layers keep their initial values.
        if (kind == 0) continue;
        for (std::size_t layer = 0; layer < 3; ++layer) {
            // Layers lie three to a kind, starting with kind 1: kind 2, layer 1 is at offset (2 -
            // 1) * 3 + 1 = 4.
            look.layerTextures[kind][layer] = c[kFirstLayerColumn + (kind - 1) * 3 + layer];
        }
    }
    look.helmetMorphColumn = c[kHelmetMorphRaceColumn];
    look.textureVariant = c[kTextureVariantColumn];
    look.alternateTextureVariant = c[kAlternateVariantColumn];
    // The bit order differs from the tint column: here it is legs, boots, arms, gloves, so a value
    // of 5 means legs and arms.
    const int parts = c[kLimbPartsColumn];
    look.hasLegs = Bit(parts, 0);
    look.hasBoots = Bit(parts, 1);
    look.hasArms = Bit(parts, 2);
    look.hasGloves = Bit(parts, 3);
    return look;
}

bool IsFig3Model(int model) {
    const int kind = GetMonNifRecord(model).column[MonNifRecord::kVersionColumn];
    // Two figure kinds count as fig3, so code that asks this must be right for both.
    return kind == kFxaFigureKind || kind == kFig3FigureKind;
}

int Fig3CatalogueRow(int model) {
    // The column is read for fig3 models alone; the 0 for others lies below the first row that the
    // hair code accepts.
    return IsFig3Model(model) ? GetMonNifRecord(model).column[kCatalogueRowColumn] : 0;
}

std::array<int, 5> HoodMorphValues(int model) {
    const auto& c = GetMonNifRecord(model).column;
    std::array<int, 5> values{};
    // The columns come from a list, so they need not be neighbours. Its order must match morph
    // types 0..4, because ComputeHeadMorphWeights uses the position as the type.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = c[static_cast<std::size_t>(kHoodMorphColumns[i])];
    return values;
}
