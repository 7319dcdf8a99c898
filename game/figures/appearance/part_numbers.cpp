/*
 * Works out the part number of each mesh of a figure in layers, where later writes replace earlier
 * ones. DefaultPartNumbers lays down the bare numbers and the monster's own choices;
 * PartNumbersFromWornItems then walks the worn slots in ascending order and has
 * PartNumbersFromItem apply each item, by slot on fig3 models and by the item row's columns on
 * others. The results live in the object record, from where PushPartNumbers hands them to the
 * template. RememberPartNumbers and PartNumbersUnchanged keep and compare the applied copy.
 */
#include "game/figures/appearance/part_numbers.h"

#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/templates/figure_part_names.h"
#include "game/figures/textures/figure_node_helpers.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kHoodNone = 0;
constexpr int kHoodDown = 1;
constexpr int kHoodUp = 2;
constexpr int kHoodFixed = 3;
constexpr int kFullHelmetHeadBase = 16;
constexpr int kCoveredBodyBase = 6;
constexpr int kCloakOnlyBodyShift = 6;
constexpr int kReducedOutfit = 7;
constexpr int kReducedUpperOutfit = 8;
constexpr int kNoWornItems = 1;
constexpr int kTexturesOnly = 2;

// Part kinds written in the order the template's slots take them.
constexpr int kPushedKinds[] = {kBodyPart, kArmsPart,  kGlovesPart, kLbodyPart, kLegsPart,
                                kBootsPart, kHeadPart, kCloakPart,  kExtraPartSlot, kHairPart};

void Set(int object, int kind, int value) {
    SetPartNumber(object, kind, value);
}

// fig3 hair: the object's hair style, 1 (stored) when unset.
void ApplyHairRule(int object) {
    ObjectLook& look = GetObjectLook(object);
    if (look.hairStyle == 0) look.hairStyle = 1;
    Set(object, kHairPart, look.hairStyle);
}

void ApplyFig3Item(int object, int variant, int item, int slot, int partMode) {
    const int part = variant != 0 ? variant : 1;
    switch (slot) {
        case kHelmetSlot: Set(object, kHeadPart, part); break;
        case kGlovesSlotWorn: Set(object, kGlovesPart, part); break;
        case kBootsSlotWorn: Set(object, kBootsPart, part); break;
        case kTorsoSlot:
            Set(object, kBodyPart, part);
            Set(object, kLbodyPart, part);
            break;
        case kLegsSlotWorn: Set(object, kLegsPart, part); break;
        case kArmsSlotWorn: Set(object, kArmsPart, part); break;
        case kCloakSlotWorn: {
            // The cloak ignores the variant: its part number is the hood result itself, and a
            // raised hood sets the hair again from the hair style.
            const int hood = HoodPart(item, GetObjectLook(object).hoodUp);
            Set(object, kCloakPart, hood);
            if (hood == kHoodUp) ApplyHairRule(object);
            break;
        }
        default: break;
    }
    // Runs after each item whatever its slot, so the reduced outfit wins over the item just
    // applied: in mode 7, gloves of variant 5 set part 5 and are put back to 3 here.
    if (partMode == kReducedOutfit) {
        Set(object, kBootsPart, 3);
        Set(object, kGlovesPart, 3);
        Set(object, kLegsPart, kHiddenPartNumber);
        Set(object, kArmsPart, kHiddenPartNumber);
        Set(object, kLbodyPart, kHiddenPartNumber);
    } else if (partMode == kReducedUpperOutfit) {
        Set(object, kGlovesPart, 3);
        Set(object, kArmsPart, kHiddenPartNumber);
        Set(object, kLbodyPart, kHiddenPartNumber);
    }
}

void ApplyTorsoKind(int object, int torsoKind, int base, bool fullBody) {
    // Both tables are indexed by torso kind, with entry 0 unused. Kind 4 with base 6 gives arms 4
    // and body 6 + 2 = 8.
    if (torsoKind == 1 && fullBody) torsoKind = 2;
    static constexpr int kArms[] = {0, 1, 2, 3, 4, 2};
    static constexpr int kBody[] = {0, 1, 2, 3, 2, 5};
    if (torsoKind < 1 || torsoKind > 5) return;
    Set(object, kArmsPart, kArms[torsoKind]);
    Set(object, kBodyPart, base + kBody[torsoKind]);
}

void ApplyLegKind(int object, int legKind, bool lowerBody) {
    // Kinds 1 and 2 differ only in the Lbody number, which a lowerBody wearer keeps as it was.
    // Kind 3 sets Lbody for such a wearer too.
    if (legKind == 1 || legKind == 2) {
        if (!lowerBody) Set(object, kLbodyPart, legKind);
        Set(object, kLegsPart, 1);
        Set(object, kBootsPart, 1);
    } else if (legKind == 3) {
        Set(object, kLbodyPart, 3);
        Set(object, kLegsPart, kHiddenPartNumber);
        Set(object, kBootsPart, 2);
    }
}

void ApplyHood(int object, int figure, int hood, int headSet) {
    static constexpr const char* kHoodedHeads[] = {"Head5", "HeadA5", "HeadB5"};
    static constexpr int kHoodedHeadParts[] = {5, 20, 26};
    if (hood == kHoodDown) {
        Set(object, kCloakPart, 1);
    } else if (hood == kHoodUp) {
        // A head set outside 0 to 2 takes the first entry, which keeps the index inside both
        // tables. The tables run in parallel: head set 1 shows HeadA5 and stores head part 20.
        const int set = headSet >= 0 && headSet <= 2 ? headSet : 0;
        FigureShowNamedNode(figure, kHoodedHeads[set], "Head");
        Set(object, kHeadPart, kHoodedHeadParts[set]);
        Set(object, kCloakPart, 2);
    } else if (hood == kHoodFixed) {
        Set(object, kCloakPart, 3);
    }
}

void ReplaceWhenSet(int object, int kind, int value) {
    // A 0 in an item column means the item has no say, so the number set earlier stays.
    if (value != 0) Set(object, kind, value);
}

}  // namespace

bool KeepsHairUnderHelmet(int model) {
    return model == 863 || model == 867 || model == 868;
}

int HoodPart(int cloakItem, int hoodUp) {
    const int mode = GetWornItemRow(cloakItem).hoodMode;
    // These two modes ignore the hood state. Others follow it: a mode 1 cloak gives 1 with hoodUp
    // 0 and 2 with hoodUp 1, and a hoodUp above 1 returns the row's mode.
    if (mode == kHoodNone || mode == kHoodFixed) return mode;
    if (hoodUp == 0) return kHoodDown;
    if (hoodUp == 1) return kHoodUp;
    return mode;
}

int ObjectHoodPart(int object) {
    const ObjectLook& look = GetObjectLook(object);
    return HoodPart(look.worn[kCloakSlotWorn].item, look.hoodUp);
}

void DefaultPartNumbers(int object, int monster, int model) {
    // Covers kinds 0 to 8 only; the extra slot 10 keeps the number it had.
    for (int kind = kHeadPart; kind <= kHairPart; ++kind) Set(object, kind, kBarePartNumber);
    const MonsterLookRow m = GetMonsterLookRow(monster);
    const bool fig3 = IsFig3Model(model);
    if (GetObjectLook(object).bardingFlag != 0 && fig3) {
        Set(object, kCloakPart, 1);
        Set(object, kBodyPart, 1);
    } else if ((fig3 ? m.fig3BootsTexture : m.bootsTexture) != 0) {
        for (const int kind : {kHeadPart, kLbodyPart, kLegsPart, kBootsPart, kArmsPart, kGlovesPart, kBodyPart}) {
            Set(object, kind, 1);
        }
        Set(object, kCloakPart, kHiddenPartNumber);
    }
    // The monster's lowerBody, fullBody, sleeve and headSet choices below apply to the other
    // models only.
    if (fig3) {
        ApplyHairRule(object);
        return;
    }
    Set(object, kHairPart, kHiddenPartNumber);
    if (m.lowerBody) Set(object, kLbodyPart, 2);
    if (m.fullBody) {
        for (const int kind : {kBodyPart, kArmsPart, kLbodyPart}) Set(object, kind, 2);
    }
    if (m.sleeve) {
        Set(object, kBodyPart, 2);
        Set(object, kArmsPart, 2);
    }
    if (m.headSet == 1) Set(object, kHeadPart, 16);
    if (m.headSet == 2) Set(object, kHeadPart, 22);
}

int PartNumbersFromWornItems(int object) {
    if (object == 0) return 0;
    const GameObject& o = GetGameObject(object);
    ObjectLook& look = GetObjectLook(object);
    const int partMode = look.partMode == kReducedOutfit || look.partMode == kReducedUpperOutfit ? look.partMode : 0;
    const bool fig3 = IsFig3Model(o.nifModel);
    const int hood = ObjectHoodPart(object);
    for (int slot = 0; slot < kWornSlots; ++slot) {
        WornItem& worn = look.worn[static_cast<std::size_t>(slot)];
        if (worn.item == 0) continue;
        bool covered = false;
        if (slot == kHelmetSlot) {
            // Leaving the loop pass here also skips appliedItems, so the helmet's entry there
            // keeps its old value.
            if (hood == kHoodUp) continue;
            const WornItemRow helmet = GetWornItemRow(worn.item);
            if (helmet.fullHelmet) {
                // A full helmet changes parts only on fig3 models that KeepsHairUnderHelmet does
                // not name. The head number is stored in the worn entry, so helmetHead 3 becomes
                // variant 19, and FillPartTextures tests that stored variant.
                if (!fig3 || KeepsHairUnderHelmet(o.nifModel)) continue;
                Set(object, kHairPart, kHiddenPartNumber);
                worn.variant = helmet.helmetHead + kFullHelmetHeadBase;
                covered = true;
            }
        } else if (slot == kTorsoSlot) {
            // Torso and cloak settle which of them picks the covered body: with both worn the
            // torso does, and a cloak without a torso does it itself.
            covered = look.worn[kCloakSlotWorn].item != 0;
        } else if (slot == kCloakSlotWorn) {
            covered = look.worn[kTorsoSlot].item == 0;
        } else if (slot == kArmsSlotWorn) {
            // The torso's slot 4 was handled before this slot 7, so skipping the arms item leaves
            // the arms number as the torso left it.
            const int torso = look.worn[kTorsoSlot].item;
            if (torso != 0 && GetWornItemRow(torso).hidesArms) continue;
        }
        PartNumbersFromItem(static_cast<int>(worn.colour), worn.variant, object, worn.item, o.figureId, o.monsterId,
                            o.nifModel, covered, slot, partMode);
        look.appliedItems[static_cast<std::size_t>(slot)] = worn.item;
    }
    return 1;
}

void PartNumbersFromItem(int, int variant, int object, int item, int figure, int monster, int model, bool covered,
                         int slot, int partMode) {
    const MonsterLookRow m = GetMonsterLookRow(monster);
    if (m.wornItemFlag == kNoWornItems) return;
    const WornItemRow row = GetWornItemRow(item);
    const bool fig3 = IsFig3Model(model);
    if (!fig3 && m.cloakOnly != 0 && row.hoodMode == 0) return;
    if (fig3) {
        ApplyFig3Item(object, variant, item, slot, partMode);
        return;
    }
    // Tested after the fig3 branch, so flag 2 does not stop part changes on fig3 models.
    if (m.wornItemFlag == kTexturesOnly) return;
    if (m.cloakOnly != 0) {
        const int body = PartNumber(object, kBodyPart);
        // Body 3 becomes 9. The range test keeps a shifted number from moving again when the next
        // item is applied.
        if (body >= 1 && body <= 5) Set(object, kBodyPart, body + kCloakOnlyBodyShift);
    }
    const int base = covered ? kCoveredBodyBase : 0;
    ApplyTorsoKind(object, row.torsoKind, base, m.fullBody);
    ReplaceWhenSet(object, kArmsPart, row.arms);
    ReplaceWhenSet(object, kGlovesPart, row.gloves);
    ApplyLegKind(object, row.legKind, m.lowerBody);
    ReplaceWhenSet(object, kLegsPart, row.legs);
    ReplaceWhenSet(object, kBootsPart, row.boots);
    const int hood = HoodPart(item, GetObjectLook(object).hoodUp);
    ApplyHood(object, figure, hood, m.headSet);
    if (covered && row.hoodMode != 0) Set(object, kBodyPart, m.fullBody || m.sleeve ? 8 : 7);
    // Head sets number their heads from 1, 16 and 22, hence the offsets 15 and 21: helmetHead 5 on
    // head set 2 gives 26, the same number ApplyHood stores for a raised hood there.
    if (hood != kHoodDown && row.helmetHead != 0) {
        Set(object, kHeadPart, row.helmetHead + (m.headSet == 1 ? 15 : m.headSet == 2 ? 21 : 0));
    }
    // Comes last so that the overrides win over the numbers set above. A body override of 2
    // becomes 8 when covered, while 0 must stay 0 to mean no override.
    if (m.itemOverride) {
        ReplaceWhenSet(object, kBodyPart, row.overrides[0] != 0 ? row.overrides[0] + (covered ? 6 : 0) : 0);
        ReplaceWhenSet(object, kGlovesPart, row.overrides[1]);
        ReplaceWhenSet(object, kLbodyPart, row.overrides[2]);
        ReplaceWhenSet(object, kArmsPart, row.overrides[3]);
        ReplaceWhenSet(object, kLegsPart, row.overrides[4]);
        ReplaceWhenSet(object, kBootsPart, row.overrides[5]);
    }
}

void PushPartNumbers(int object, int model) {
    for (const int kind : kPushedKinds) SetTemplatePartNumber(model, PartNumber(object, kind), kind);
}

void RememberPartNumbers(int object) {
    GameObject& o = GetGameObject(object);
    // Both pointers are used without a null test, so kPushedKinds may hold only kinds that both
    // switches know; kind 9 would give null.
    for (const int kind : kPushedKinds) *AppliedPartNumberOf(o, kind) = *PartNumberOf(o, kind);
    o.appliedMeshNif = o.nifModel;
}

bool PartNumbersUnchanged(int object) {
    GameObject& o = GetGameObject(object);
    for (const int kind : kPushedKinds) {
        if (*AppliedPartNumberOf(o, kind) != *PartNumberOf(o, kind)) return false;
    }
    // The model counts too: equal part numbers on another model are still a change.
    return o.appliedMeshNif == o.nifModel;
}
