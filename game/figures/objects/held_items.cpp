/*
 * Decides where each of an object's four held items hangs on its figure and attaches it there.
 * PlanHeldItem turns the wearer's rules, the item's row, the active slots and the drawn state into
 * a plan without touching the figure; AttachHeldItemToFigure carries the plan out, and
 * GameObjectAttachHeldItems does so for each slot with the object's stored values. Nothing is
 * remembered between calls, so a change of items, active slots or stance needs a new attach. The
 * torch bypasses the plan.
 */
#include "game/figures/objects/held_items.h"

#include <cstring>

#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/game_tables.h"

namespace {

constexpr int kObjectRows = 4500;
constexpr int kTintColours = 256;
constexpr float kSheathScale = 0.9f;
constexpr int kLeftAlways = 1;
constexpr int kLeftWhileSheathed = 2;
constexpr int kTorchRow = 512;
// Lies past the held slots 0 to 3, so the torch does not take the place of a held item.
constexpr int kTorchSlot = 5;
constexpr const char* kRightHand = "Bip01 R Held";
constexpr const char* kLeftHand = "Bip01 L Held";
constexpr const char* kHandTag = "HELD";

struct SlotNodes {
    const char* pcSheath;
    const char* pcSheathTag;
    const char* pcHand;
    const char* pcShield;
};
// Indexed by held slot: 0 and 1 hang at the belt, 2 and 3 on the back. An even slot sheathes on
// the left and has its shield node on the right, an odd slot the other way round.
constexpr SlotNodes kSlotNodes[kHeldSlots] = {
    {"Bip01 L Belt", "BELT", kRightHand, "Bip01 R Shield"},
    {"Bip01 R Belt", "BELT", kLeftHand, "Bip01 L Shield"},
    {"Bip01 L Back", "BACK", kRightHand, "Bip01 R Shield"},
    {"Bip01 R Back", "BACK", kLeftHand, "Bip01 L Shield"},
};

float Percent(int iPercent)
{
    // 0 means no value was set and gives full size; 90 gives 0.9.
    return iPercent != 0 ? static_cast<float>(iPercent) * 0.01f : 1.0f;
}

// Objects keep their active held slots in the two slot words and show their
// weapons in hand while the stance word is 0.
int RightActive(const GameObject& kObject)
{
    return kObject.activeSlotA;
}

int LeftActive(const GameObject& kObject)
{
    return kObject.activeSlotB;
}

bool WeaponsDrawn(const GameObject& kObject)
{
    return kObject.weaponStance == 0;
}

void RefreshFigure(int iFigure)
{
    FigureShow(iFigure);
    FigureRefreshProperties(iFigure);
    FigureRefreshEffects(iFigure);
}

}  // namespace

AttachPlan PlanHeldItem(int monster, int item, int rightActive, int leftActive, bool weaponsDrawn, int slot)
{
    AttachPlan kPlan;
    const HeldItemRules kRules = GetHeldItemRules(monster);
    if (slot < 0 || slot >= kHeldSlots || kRules.noHeldItems)
        return kPlan;
    // Overrides reach active slots only. The right one is tested last, so it wins when the same
    // slot is active on both sides.
    if (slot == leftActive && kRules.leftOverride != 0)
        item = kRules.leftOverride;
    if (slot == rightActive && kRules.rightOverride != 0)
        item = kRules.rightOverride;
    // An active value outside 0 to 3, such as kNoActiveSlot, matches no slot and leaves that side
    // without an active item.
    const bool bActive = slot == rightActive || slot == leftActive;
    if (!bActive && kRules.activeOnly)
        return kPlan;
    kPlan.bShown = true;
    // Row 4499 is kept and 4500 becomes 0. The plan stays shown, so the attach call is still made
    // and can replace what the slot held.
    kPlan.iItem = item >= 0 && item < kObjectRows ? item : 0;
    const HeldItemRow kItem = GetHeldItemRow(kPlan.iItem);
    const SlotNodes& kNodes = kSlotNodes[slot];
    kPlan.pcNode = kNodes.pcSheath;
    kPlan.pcTag = kNodes.pcSheathTag;
    kPlan.fScale = kSheathScale;
    // An active item that cannot be stowed stays in the hand even when the weapons are put away.
    // In the right active slot with hand code 2 it then moves to the left hand.
    if (bActive && (weaponsDrawn || !kItem.stowable)) {
        kPlan.pcTag = kHandTag;
        kPlan.fScale = 1.0f;
        // The shield flag comes before the hand code, so hand code 1 does not move a shield off
        // its slot's shield node.
        if (kItem.shield)
            kPlan.pcNode = kNodes.pcShield;
        else if (kItem.hand == kLeftAlways)
            kPlan.pcNode = kLeftHand;
        else if (slot == rightActive)
            kPlan.pcNode = kItem.hand == kLeftWhileSheathed && !weaponsDrawn ? kLeftHand : kRightHand;
        else
            kPlan.pcNode = kLeftHand;
    } else if (!kItem.stowable && !bActive) {
        // It has no sheath to show at, so it is attached hidden instead of being left out.
        kPlan.bHidden = true;
    }
    // The node decides the scale, not the shield flag, so a shield at its sheath is scaled as a
    // held item. A sheathed item with 80 percent from the wearer and 50 from its own row ends at
    // 0.9 * 0.8 * 0.5 = 0.36.
    if (std::strstr(kPlan.pcNode, "Shield")) {
        kPlan.fScale *= Percent(kRules.shieldScalePercent);
    } else {
        kPlan.fScale *= Percent(kRules.heldScalePercent);
        kPlan.fScale *= Percent(kItem.scalePercent);
    }
    return kPlan;
}

int AttachHeldItemToFigure(int figure, int monster, int item, int colour, int rightActive, int leftActive,
                           bool weaponsDrawn, int slot)
{
    const AttachPlan kPlan = PlanHeldItem(monster, item, rightActive, leftActive, weaponsDrawn, slot);
    if (!kPlan.bShown)
        return 0;
    // Colours from 256 up lie outside the tint table and use 0.
    const std::uint32_t uiColour = colour < kTintColours ? WldGetTintColor(colour) : 0;
    FigureEquipItem(figure, slot, GetHeldItemRow(kPlan.iItem).model, kPlan.iItem, kPlan.pcNode, kPlan.bHidden,
                    uiColour, kPlan.fScale, kPlan.pcTag);
    return 1;
}

int GameObjectAttachHeldItems(int object)
{
    const GameObject& kObject = GetGameObject(object);
    for (int iSlot = 0; iSlot < kHeldSlots; ++iSlot) {
        AttachHeldItemToFigure(kObject.figureId, kObject.monsterId, kObject.heldItems[iSlot],
                               kObject.heldColours[iSlot], RightActive(kObject), LeftActive(kObject),
                               WeaponsDrawn(kObject), iSlot);
    }
    return 1;
}

void ApplyHeldItemsStateOn(int object)
{
    GameObjectAttachHeldItems(object);
}

void ApplyHeldItemsStateOff(int object)
{
    GameObjectAttachHeldItems(object);
}

bool IsActiveHeldSlot(int object, int slot)
{
    const GameObject& kObject = GetGameObject(object);
    return slot == RightActive(kObject) || slot == LeftActive(kObject);
}

void AttachTorch(int object)
{
    const int iFigure = GetGameObject(object).figureId;
    // Attached without a plan, so the wearer's rules, the active slots and the scale columns have
    // no effect on the torch.
    FigureEquipItem(iFigure, kTorchSlot, GetHeldItemRow(kTorchRow).model, kTorchRow, kRightHand, false, 0, 1.0f,
                    kHandTag);
    RefreshFigure(iFigure);
}

void DetachTorch(int object)
{
    const int iFigure = GetGameObject(object).figureId;
    // Model 0 and row 0 replace the torch in its slot, which is how it is taken away.
    FigureEquipItem(iFigure, kTorchSlot, 0, 0, kRightHand, false, 0, 1.0f, kHandTag);
    RefreshFigure(iFigure);
}
