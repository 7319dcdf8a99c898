/*
 * Brings an object's figure in line with its stored look. The part numbers are worked out first
 * and decide whether the model is replaced; textures, worn items, part records, armour and head
 * and hair then go on in that order, whether or not it was. The hood and part-state setters write
 * the look before they rebuild, because the rebuild reads it from there.
 */
#include "game/figures/objects/figure_rebuild.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/appearance/head_and_hair.h"
#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/appearance/part_textures.h"
#include "game/figures/appearance/worn_appearance.h"
#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/barding_materials.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/held_items.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kSpecialPoseState = 2;
constexpr int kHoodUp = 2;

// The worn slots whose looks are applied: the helmet not under a raised
// hood, the arms not under a torso item that hides them.
bool WornSlotShown(int object, int slot) {
    const ObjectLook& look = GetObjectLook(object);
    if (slot == kHelmetSlot) return ObjectHoodPart(object) != kHoodUp;
    if (slot == kArmsSlotWorn) {
        const int torso = look.worn[kTorsoSlot].item;
        // Item 0 is an empty slot and hides nothing, so no row is looked up for it.
        return torso == 0 || !GetWornItemRow(torso).hidesArms;
    }
    return true;
}

void RebuildModel(int object) {
    GameObject& o = GetGameObject(object);
    PushPartNumbers(object, o.nifModel);
    const int animation = GetFigureAnimationId(o.nifModel, o.baseAction, o.baseActionCombat != 0);
    // Read before the model is replaced and handed on, so a figure 1.2 into its animation is
    // rebuilt at 1.2 and not at the start.
    const float time = GetFigureAnimState(o.figureId)->fTime;
    RebuildFigure(o.figureId, o.nifModel, animation, 0, time, 0, BardingMaterialKeys(object));
    RefreshObjectFigureParts(object);
    // Remembered last, so that the next unforced call can find the numbers unchanged and keep this
    // model.
    RememberPartNumbers(object);
}

}  // namespace

int GameObjectRebuildFigure(int object, bool force) {
    GameObject& o = GetGameObject(object);
    if (o.figureId == 0) return 0;
    DefaultPartNumbers(object, o.monsterId, o.nifModel);
    PartNumbersFromWornItems(object);
    if (force || !PartNumbersUnchanged(object)) RebuildModel(object);
    ObjectLook& look = GetObjectLook(object);
    FillPartTextures(object, o.nifModel, o.figureId, look.appearanceVariant, o.monsterId);
    // The helmet place is set to item 0 first, because the loop below skips a missing helmet or
    // one under a raised hood, and the earlier helmet would otherwise stay on a model that was
    // kept.
    FigureEquipItem(o.figureId, kHelmetEquipmentSlot, 0, 0, nullptr, false, 0, 1.0f, nullptr);
    for (int slot = 0; slot < kWornSlots; ++slot) {
        const WornItem& worn = look.worn[static_cast<std::size_t>(slot)];
        if (worn.item == 0 || !WornSlotShown(object, slot)) continue;
        ApplyWornItem(object, o.monsterId, worn.item, worn.colour, o.figureId, o.nifModel, 0);
        look.appliedItems[static_cast<std::size_t>(slot)] = worn.item;
    }
    ApplyPartRecords(object, o.figureId);
    GameObjectApplyArmorParts(object);
    GameObjectApplyHeadAndHair(object);
    return 1;
}

void RefreshObjectFigureParts(int object) {
    const GameObject& o = GetGameObject(object);
    if (o.figureId == 0 || o.displayState == kSpecialPoseState) return;
    // A cleared bit passes 0, which takes the mode off again.
    FigureSetRenderMode(o.figureId, o.displayBit1 != 0 ? 1 : 0, 1);
    FigureSetRenderMode(o.figureId, o.displayBit2 != 0 ? 1 : 0, 2);
}

bool GameObjectSetHood(int object, int hoodUp, bool rebuild) {
    ObjectLook& look = GetObjectLook(object);
    if (look.hoodUp == hoodUp) return false;
    look.hoodUp = static_cast<std::uint8_t>(hoodUp);
    const int mode = GetWornItemRow(look.worn[kCloakSlotWorn].item).hoodMode;
    // The stored state has changed by now, so the result is true even when no rebuild is wanted or
    // the hood mode makes one pointless.
    if (!rebuild || mode == 0 || mode == 3) return true;
    GameObjectRebuildFigure(object, false);
    GameObjectAttachHeldItems(object);
    const int figure = GetGameObject(object).figureId;
    FigureShow(figure);
    FigureRefreshProperties(figure);
    FigureRefreshEffects(figure);
    RefreshObjectFigureParts(object);
    return true;
}

void SetObjectPartState(int value, int object, bool rebuild) {
    // The rebuild below is forced, so the model is replaced even if the part numbers come out the
    // same.
    GetObjectLook(object).partMode = value;
    if (rebuild) GameObjectRebuildFigure(object, true);
}
