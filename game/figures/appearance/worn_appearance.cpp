/*
 * Turns one worn item into what the figure shows, by two routes. Part textures are written as part
 * records of the object, while the cloak and the helmet model go straight onto the figure. The
 * colour is first resolved to one RGB tint that all three steps share; the cloak also gets the raw
 * colour, because a packed emblem has to be unpacked there. Whether the model is a fig3 one
 * decides which texture and helmet columns of the item row are read.
 */
#include "game/figures/appearance/worn_appearance.h"

#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/appearance/part_textures.h"
#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/figures/textures/item_texture.h"
#include "game/state/player/own_object.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/game_tables.h"

namespace {

constexpr int kNoWornItems = 1;
constexpr int kCloakShaderStage = 3;
constexpr const char* kCloakNodes[] = {"Cloak1", "Cloak2", "Cloak3"};
constexpr const char* kHelmetNode = "Bip01 Helmet";
constexpr const char* kHelmetHook = "HELD";

void SetTextureRecord(int object, int kind, int texture, std::uint32_t colour) {
    // A texture of 0 writes nothing, so the record the part already has stays in force.
    if (texture == 0) return;
    SetPartRecord(kind, object, texture, colour, 0, 0, 0, 0, kWhite, 0);
}

void ApplyCloak(int object, int figure, const WornItemRow& row, const MonsterLookRow& m, bool fig3,
                std::uint32_t packed, std::uint32_t colour) {
    // The fig3 cloak texture is optional: at 0 a fig3 figure falls back to the common one.
    const int texture = fig3 && row.fig3CloakTexture != 0 ? row.fig3CloakTexture : row.cloakTexture;
    if (texture == 0) return;
    const bool otherPlayer = GetGameObject(object).kind == kPlayerFigureKind && !IsPlayersOwnObject(object);
    // The texture or emblem is offered to all three cloak nodes.
    for (const char* node : kCloakNodes) {
        if (m.emblemCapable) {
            const EmblemParts emblem = IsPackedEmblem(packed) ? UnpackEmblemColour(packed) : EmblemParts{};
            const int skin = row.emblemTexture != 0 ? row.emblemTexture : texture;
            // With a plain tint, pattern and insignia keep their defaults and the RGB tint takes
            // the place of the emblem's colour number.
            FigureApplyEmblem(figure, node, emblem.pattern, IsPackedEmblem(packed) ? emblem.colour : static_cast<int>(colour),
                              skin, emblem.insignia, false);
        } else {
            FigureApplyItemTexture(figure, node, texture, colour, 0, otherPlayer, kCloakShaderStage);
        }
    }
}

// The helmet model the monster wears for the item; 0 when it wears none.
int HelmetModel(const WornItemRow& row, const MonsterLookRow& m, bool fig3) {
    if (fig3) {
        if (m.hidesHelmet) return 0;
        // Set numbers count from 1, so set 1 reads entry 0. Set 0, a set past the table or an
        // empty entry falls through to the item's general helmet model.
        if (m.helmetSet >= 1 && m.helmetSet <= static_cast<int>(row.helmetSetModels.size())) {
            const int model = row.helmetSetModels[static_cast<std::size_t>(m.helmetSet - 1)];
            if (model != 0) return model;
        }
        return row.helmetModel;
    }
    // Tests for exactly 1, while ApplyWornItem skips part textures for any non-zero value; a
    // figure with another non-zero value can still get a helmet.
    if (m.cloakOnly == 1) return 0;
    if (m.headSet >= 1 && m.headSet <= static_cast<int>(row.headSetHelmets.size())) {
        const int model = row.headSetHelmets[static_cast<std::size_t>(m.headSet - 1)];
        if (model != 0) return model;
    }
    return row.helmetModel;
}

void ApplyHelmet(int object, int figure, int model, const WornItemRow& row, const MonsterLookRow& m, int item,
                 std::uint32_t colour) {
    // The general model also acts as the switch: at 0 nothing is done, even if a helmet set names
    // a model.
    if (row.helmetModel == 0) return;
    const bool fig3 = IsFig3Model(model);
    // On such a fig3 head a full helmet is drawn as a head texture, taken from the common skins,
    // and no helmet model is fitted.
    if (row.fullHelmet && fig3 && !KeepsHairUnderHelmet(model)) {
        SetTextureRecord(object, kHeadPart, row.skins[kHeadPart], colour);
        return;
    }
    const int helmet = HelmetModel(row, m, fig3);
    if (helmet == 0) return;
    // The scale is a percentage with 0 standing for 100: 120 gives 1.2 and 0 gives 1.0.
    const float scale = static_cast<float>(m.helmetScale != 0 ? m.helmetScale : 100) * 0.01f;
    FigureEquipItem(figure, kHelmetEquipmentSlot, helmet, item, kHelmetNode, false, 0, scale, kHelmetHook);
    const int texture = fig3 && row.fig3HelmetTexture != 0 ? row.fig3HelmetTexture : row.helmetTexture;
    if (texture != 0) EquipmentApplyItemTexture(figure, kHelmetEquipmentSlot, colour, texture, 0, 0, 0);
}

}  // namespace

int ApplyWornItem(int object, int monster, int item, std::uint32_t colour, int figure, int model,
                  std::uint32_t colourOverride) {
    const MonsterLookRow m = GetMonsterLookRow(monster);
    if (m.wornItemFlag == kNoWornItems) return 0;
    // The override wins over everything. A packed emblem is no tint number, so the part textures
    // are then left white rather than looked up.
    const std::uint32_t tint = colourOverride != 0 ? colourOverride
                               : IsPackedEmblem(colour) ? kWhite
                                                        : WldGetTintColor(static_cast<int>(colour));
    const WornItemRow row = GetWornItemRow(item);
    const bool fig3 = IsFig3Model(model);
    if (fig3 || m.cloakOnly == 0) {
        const auto& skins = fig3 ? row.fig3Skins : row.skins;
        for (const int kind : {kBodyPart, kArmsPart, kGlovesPart}) SetTextureRecord(object, kind, skins[kind], tint);
        if (!fig3 && row.skins[kLbodyPart] != 0) {
            // Later choices win. With a skin of 500, leg kind 1, no full body and a base legs
            // texture of 40, the result is 40; an allowed override of 77 makes it 77. If the base
            // legs texture is 0, SetTextureRecord leaves the record alone.
            int lower = row.skins[kLbodyPart];
            if (!m.fullBody && row.legKind < 3) lower = m.baseTextures[kLegsPart];
            if (m.itemOverride && row.overrides[2] != 0) lower = row.overrides[2];
            SetTextureRecord(object, kLbodyPart, lower, tint);
        }
        for (const int kind : {kLegsPart, kBootsPart}) SetTextureRecord(object, kind, skins[kind], tint);
    }
    ApplyCloak(object, figure, row, m, fig3, colour, tint);
    ApplyHelmet(object, figure, model, row, m, item, tint);
    return 1;
}
