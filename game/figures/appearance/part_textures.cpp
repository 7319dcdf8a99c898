/*
 * Decides the textures and colours of a figure's parts and puts them on its nodes.
 * FillPartTextures resets the records in the object's ObjectLook to the wearer's own looks,
 * SetPartRecord replaces a single record, and ApplyPartRecords reads them back and textures the
 * nodes. Node names are built from the current part numbers, so those must be settled before
 * anything is applied. The cloak stands apart: the monster's cloak texture goes straight to the
 * figure while the records are being filled.
 */
#include "game/figures/appearance/part_textures.h"

#include <cstdio>

#include "game/figures/appearance/look_rows.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/templates/figure_part_names.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/figures/textures/item_texture.h"
#include "game/figures/textures/layer_textures.h"
#include "game/state/player/own_object.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/game_tables.h"

namespace {

// With the fig3 colour option on, the hair wears the body's record, the legs
// the boots' and (not on the alternate model) the arms the gloves'.
int RecordKindFor(int object, int kind) {
    if (!Fig3ColourOption()) return kind;
    switch (kind) {
        case kHairPart: return kBodyPart;
        case kLegsPart: return kBootsPart;
        case kArmsPart: return GetObjectLook(object).alternateModel != 0 ? kArmsPart : kGlovesPart;
        default: return kind;
    }
}

constexpr int kFirstModel = 1;
constexpr int kLastModel = 1000;
constexpr int kAlternateSkinTint = 77;
constexpr int kCloakShaderStage = 3;
constexpr int kPartShaderStage = 0;
constexpr int kFullHelmetFirstHead = 16;
constexpr int kFullHelmetLastHead = 21;

int RecordIndex(int kind) {
    return kind == kCloakPart ? kBodyPart : kind;
}

// A fig3 tint as a colour; 0 (unset) and unknown tints are white.
std::uint32_t Fig3Tint(int tint) {
    // GetTintColor is asked only for a nonzero tint; a negative answer ends as white, like the -1
    // used for tint 0.
    const int colour = tint != 0 ? GetTintColor(tint) : -1;
    return colour >= 0 ? static_cast<std::uint32_t>(colour) : kWhite;
}

void FillFromMonster(PartRecord& record, const MonsterLookRow& m, int kind, bool withLayers, std::uint32_t colour) {
    // Starting from a fresh record drops the projected map, second colour and flag that an earlier
    // SetPartRecord may have left.
    record = PartRecord{};
    record.base = m.baseTextures[static_cast<std::size_t>(kind)];
    if (withLayers) {
        const auto& layers = m.layerTextures[static_cast<std::size_t>(kind)];
        record.layerA = layers[0];
        record.layerB = layers[1];
        record.layerC = layers[2];
    }
    record.colour = colour;
}

std::uint32_t SkinColour(const GameObject& o, const ObjectLook& look, const MonsterLookRow& m, int row) {
    // The alternate model never reaches the monster's normal tint or the skin map: without a tint
    // of its own it takes kAlternateSkinTint.
    if (look.alternateModel != 0) return Fig3Tint(m.alternateSkinTint != 0 ? m.alternateSkinTint : kAlternateSkinTint);
    if (m.skinTint != 0) return Fig3Tint(m.skinTint);
    return Fig3Tint(GetSkinColorMapValue(o.appearanceC, row));
}

void FillFig3Head(PartRecord& head, const GameObject& o, const ObjectLook& look, const MonsterLookRow& m, int row,
                  std::uint32_t skin) {
    head = PartRecord{};
    head.base = GetFaceMapValue(o.appearanceA, row);
    head.colour = skin;
    head.layerA = GetDecalMapValue(row, o.appearanceE);
    // Unlike the skin tint, an alternate model without its own eye texture falls through to the
    // monster's normal one, then to the eye colour map.
    if (look.alternateModel != 0 && m.alternateEyeTexture != 0) {
        head.layerC = m.alternateEyeTexture;
    } else if (m.eyeTexture != 0) {
        head.layerC = m.eyeTexture;
    } else {
        head.layerC = GetEyeColorMapValue(o.appearanceD, row);
    }
}

void FillFig3Hair(PartRecord& hair, const GameObject& o, const ObjectLook& look, int row) {
    // The same fallback to style 1 as in ApplyHairRule, here without storing it, so the hair
    // texture matches the hair mesh even when the style is unset.
    const int style = look.hairStyle != 0 ? look.hairStyle : 1;
    hair = PartRecord{};
    hair.base = GetHairColorValue(row, 0, style, o.appearanceF);
    hair.colour = Fig3Tint(GetHairColorValue(row, 1, style, o.appearanceF));
    hair.layerA = look.bardingFlag != 0 ? GetHorseArmorTheme(look.armourTheme, 2) : GetHairColorValue(row, 2, style, o.appearanceF);
}

bool IsOtherPlayersFigure(int object) {
    return GetGameObject(object).kind == kPlayerFigureKind && !IsPlayersOwnObject(object);
}

void ApplyMonsterCloak(int object, int figure, const MonsterLookRow& m) {
    // Applied directly because ApplyPartRecords leaves the Cloak kind out of its loop.
    if (m.cloakTexture == 0) return;
    char name[32];
    PartNodeName(object, kCloakPart, name, sizeof(name));
    if (m.emblemCapable) {
        FigureApplyEmblem(figure, name, 0, 0, m.cloakTexture, 0, false);
    } else {
        FigureApplyItemTexture(figure, name, m.cloakTexture, kWhite, 0, IsOtherPlayersFigure(object), kCloakShaderStage);
    }
}

}  // namespace

void PartNodeName(int object, int kind, char* out, int size) {
    const GameObject& o = GetGameObject(object);
    const int templateKind = GetMonNifRecord(o.nifModel).column[MonNifRecord::kVersionColumn];
    MakeFigurePartName(kind, PartNumber(object, kind), out, static_cast<std::size_t>(size), templateKind);
}

int FillPartTextures(int object, int model, int figure, int, int monster) {
    // Leaves before any record is touched, so a model outside 1 to 1000 keeps the old records.
    if (model < kFirstModel || model > kLastModel) return 0;
    const GameObject& o = GetGameObject(object);
    ObjectLook& look = GetObjectLook(object);
    const MonsterLookRow m = GetMonsterLookRow(monster);
    const bool fig3 = IsFig3Model(model);
    const int row = Fig3CatalogueRow(model);
    auto& records = look.records;
    if (look.bardingFlag != 0 && fig3) {
        records[kBodyPart] = PartRecord{};
        records[kBodyPart].base = GetHorseArmorTheme(look.armourTheme, 0);
        records[kBodyPart].colour = WldGetTintColor(look.horseColour);
    } else {
        FillFromMonster(records[kBodyPart], m, kBodyPart, !fig3, kWhite);
    }
    FillFromMonster(records[kLbodyPart], m, kLbodyPart, !fig3, kWhite);
    std::uint32_t skin = kWhite;
    // A fig3 model without a catalogue row takes its head from the monster row like the other
    // models, but without layers, and its hair record is not filled.
    if (fig3 && row != 0) {
        skin = SkinColour(o, look, m, row);
        const int helmetVariant = look.worn[kHelmetSlot].variant;
        // Variants 16 to 21 are the full helmets' head parts, so the head record is left as it
        // stands: variant 18 skips the face, 0 or 22 fills it.
        if (helmetVariant < kFullHelmetFirstHead || helmetVariant > kFullHelmetLastHead) {
            FillFig3Head(records[kHeadPart], o, look, m, row, skin);
        }
        FillFig3Hair(records[kHairPart], o, look, row);
    } else {
        FillFromMonster(records[kHeadPart], m, kHeadPart, !fig3, kWhite);
    }
    // Without a catalogue row no skin colour was worked out above, so the limb tint flags are
    // ignored and the limbs stay white.
    const bool tinted = fig3 && row != 0;
    FillFromMonster(records[kArmsPart], m, kArmsPart, !fig3, tinted && m.armsTinted ? skin : kWhite);
    FillFromMonster(records[kLegsPart], m, kLegsPart, !fig3, tinted && m.legsTinted ? skin : kWhite);
    FillFromMonster(records[kGlovesPart], m, kGlovesPart, !fig3, tinted && m.glovesTinted ? skin : kWhite);
    FillFromMonster(records[kBootsPart], m, kBootsPart, !fig3, tinted && m.bootsTinted ? skin : kWhite);
    ApplyMonsterCloak(object, figure, m);
    return 1;
}

void SetPartRecord(int kind, int object, int base, std::uint32_t colour, int layerA, int layerC, int projected,
                   int layerB, std::uint32_t secondColour, std::uint8_t flag) {
    if (kind < 0 || kind >= kPartKinds) return;
    // The Cloak kind lands on the Body record, so setting one overwrites the other.
    PartRecord& record = GetObjectLook(object).records[static_cast<std::size_t>(RecordIndex(kind))];
    // The values follow the field order of PartRecord, not the parameter order: layerB arrives
    // after projected but is stored between layerA and layerC.
    record = {base, layerA, layerB, layerC, projected, colour, secondColour, flag};
}

const PartRecord& GetPartRecord(int object, int kind) {
    static const PartRecord kEmpty;
    if (kind < 0 || kind >= kPartKinds) return kEmpty;
    return GetObjectLook(object).records[static_cast<std::size_t>(RecordIndex(kind))];
}

void ApplyPartRecord(int object, int figure, int kind, bool notPlayer) {
    // Only the record is swapped by RecordKindFor; the node name below still uses the real kind,
    // so hair can take the body's textures on its own mesh.
    const PartRecord& record = GetPartRecord(object, RecordKindFor(object, kind));
    char name[32];
    PartNodeName(object, kind, name, sizeof(name));
    if (record.projected != 0) FigureAddEnvironmentMap(figure, name, record.projected);
    if (record.base != 0) {
        FigureApplyItemTexture(figure, name, record.base, record.colour, record.secondColour, notPlayer,
                               kPartShaderStage);
    }
    // Layers go on in the order A, B, C, and a 0 is passed over without ending the loop.
    for (const int layer : {record.layerA, record.layerB, record.layerC}) {
        if (layer != 0) FigureAddLayerTexture(figure, name, layer, notPlayer, false);
    }
}

void ApplyPartRecords(int object, int figure) {
    // ApplyPartRecord only adds environment maps, where projected is set, so those of an earlier
    // run have to go before the loop.
    FigureClearEnvironmentMaps(figure);
    const bool notPlayer = IsOtherPlayersFigure(object);
    for (const int kind : {kHeadPart, kBodyPart, kLbodyPart, kLegsPart, kBootsPart, kArmsPart, kGlovesPart, kHairPart}) {
        ApplyPartRecord(object, figure, kind, notPlayer);
    }
}
