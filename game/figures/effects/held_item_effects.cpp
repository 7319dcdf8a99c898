/*
 * Runs looping or one-cycle effects on the items a figure holds, one per equipment slot.
 * HeldItemEffectStart clones a template, wraps it in a named node under the item and enters that
 * node in the figure's record; HeldItemEffectsUpdate then drives its controllers from the time
 * kept in the same record. A static table beside the record owns the nodes and controller lists.
 * The two are compared through Entry on every access, and a table entry whose node the record no
 * longer holds is dropped.
 */
#include "game/figures/effects/held_item_effects.h"

#include <array>
#include <cmath>
#include <cstring>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/effects/effect_scene.h"
#include "game/figures/effects/effect_templates.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "util/text/bounded_text.h"

namespace {


// What a held-item effect keeps beside the node the figure's record points
// at: its controllers and its ground part.
struct HeldEffect {
    ObjectRef<NiNode> spNode;
    EffectControllers kControllers;
    // Split off the effect's content at the start and run by its own controller list, but on the
    // same clock as the main node.
    ObjectRef<NiNode> spGround;
    EffectControllers kGroundControllers;
};

using HeldEffectTable = std::array<std::array<HeldEffect, kHeldEffectSlots>, kFigureSlots>;

// Indexed by figure, then by slot. Entries outlive changes to the figure, which is why access goes
// through Entry.
HeldEffectTable& HeldEffects()
{
    static HeldEffectTable kTable;
    return kTable;
}

// Valid figure indexes start at 1; index 0 and anything past the table give no record, and the
// public functions then do nothing.
FigExtraData* Record(int iFigure)
{
    return iFigure >= 1 && iFigure < kFigureSlots ? GetFigExtraData(GetFigureRoot(iFigure)) : nullptr;
}

bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < kHeldEffectSlots;
}

void Detach(NiAVObject* pkObject)
{
    if (pkObject && pkObject->GetParent())
        pkObject->GetParent()->RemoveChild(pkObject);
}

// Detaching comes first: a parent holds its own reference, so clearing the entry alone would leave
// the nodes in the scene. An empty entry passes through unchanged.
void Release(HeldEffect& kEffect)
{
    Detach(kEffect.spGround);
    Detach(kEffect.spNode);
    kEffect = HeldEffect{};
}

// The entry of a slot, dropped when the figure's record no longer holds its
// node (the equipment changed).
HeldEffect& Entry(int iFigure, int iSlot, const FigExtraData& kRecord)
{
    HeldEffect& kEffect = HeldEffects()[static_cast<std::size_t>(iFigure)][static_cast<std::size_t>(iSlot)];
    if (kEffect.spNode && kRecord.apkHeldEffectNodes[static_cast<std::size_t>(iSlot)] != kEffect.spNode)
        Release(kEffect);
    return kEffect;
}

}  // namespace

bool HeldItemEffectStart(int templateId, int figureIndex, int slot, float scale, bool keepCycle)
{
    FigExtraData* pkRecord = Record(figureIndex);
    NiNode* pkTemplate = GetEffectTemplate(templateId);
    if (!pkRecord || !pkTemplate || !IsSlot(slot))
        return false;
    const auto uiSlot = static_cast<std::size_t>(slot);
    NiNode* pkSpell = FindNodeNoCase(pkRecord->apkEquipmentNodes[uiSlot], "SPELL");
    if (!pkSpell)
        return false;
    char acName[16];
    // Template 42 gives "Effect0042". The name later tells which template the slot is running.
    FormatBounded(acName, sizeof acName, "Effect%04d", templateId);
    HeldEffect& kEffect = Entry(figureIndex, slot, *pkRecord);
    if (kEffect.spNode) {
        // The same template is already running: its time goes on, and the new scale and keepCycle
        // are not applied.
        if (std::strcmp(kEffect.spNode->GetName(), acName) == 0) {
            kEffect.spNode->RefreshPropertyState();
            return true;
        }
        Release(kEffect);
    }
    ObjectRef<NiNode> spClone = CloneEffectTemplate(templateId);
    ObjectRef<NiAVObject> spContent = TakeSpellNode(spClone);
    ResetParticleControllersRecursive(spContent);
    // The content carries the template's name, while the wrapper made below carries the "Effect"
    // name that the next start compares.
    spContent->SetName(pkTemplate->GetName());
    // A negative scale loses its sign here, but SplitGroundPart below still receives the value as
    // given.
    spContent->m_fLocalScale = std::fabs(scale);
    kEffect.spNode = new NiNode;
    kEffect.spNode->SetName(acName);
    FigExtraData* pkEffectRecord = AttachFigExtraData(kEffect.spNode);
    pkEffectRecord->iOwnerKind = kEffectNodeOwner;
    pkEffectRecord->pkModel = spContent;
    kEffect.spNode->AddChild(spContent);
    // Without keepCycle the controllers are set to loop. They are collected before the ground part
    // is split off, which fills a list of its own.
    CollectEffectControllers(spContent, kEffect.kControllers, !keepCycle);
    pkSpell->AddChild(kEffect.spNode);
    // Puts the effect into its state at time 0 as soon as it hangs on the item, without waiting
    // for the first update.
    RunEffectControllers(kEffect.spNode, kEffect.kControllers, 0.0f);
    kEffect.spNode->RefreshPropertyState();
    kEffect.spNode->RefreshEffectState();
    NiCollisionHelpers::CreateCollisionData(kEffect.spNode);
    SetCollisionMode(kEffect.spNode, kCollideNoTest);
    // From here on the record vouches for the entry: if this pointer changes, the next Entry call
    // releases the effect.
    pkRecord->apkHeldEffectNodes[uiSlot] = kEffect.spNode;
    pkRecord->afHeldEffectTimes[uiSlot] = 0.0f;
    kEffect.spGround = SplitGroundPart(spContent, scale, pkTemplate->GetName(), *GetFigureRoot(figureIndex),
                                       kEffect.kGroundControllers);
    return true;
}

void HeldItemEffectStop(int figureIndex, int slot)
{
    FigExtraData* pkRecord = Record(figureIndex);
    if (!pkRecord || !IsSlot(slot))
        return;
    // Entry may already have released a stale effect; releasing the emptied entry again has no
    // effect.
    Release(Entry(figureIndex, slot, *pkRecord));
    const auto uiSlot = static_cast<std::size_t>(slot);
    pkRecord->apkHeldEffectNodes[uiSlot] = nullptr;
    pkRecord->afHeldEffectTimes[uiSlot] = 0.0f;
    if (NiNode* pkItem = pkRecord->apkEquipmentNodes[uiSlot]) {
        // The item has lost a child, so its transforms, bounds and property state are brought up
        // to date at once.
        pkItem->RunUpdate(0.0f, false);
        pkItem->RefreshPropertyState();
    }
}

void HeldItemEffectsUpdate(int figureIndex, float dt)
{
    FigExtraData* pkRecord = Record(figureIndex);
    if (!pkRecord)
        return;
    for (int i = 0; i < kHeldEffectSlots; ++i) {
        // This call also removes the effect of an item that was exchanged since the last update.
        HeldEffect& kEffect = Entry(figureIndex, i, *pkRecord);
        if (!kEffect.spNode)
            continue;
        float& fTime = pkRecord->afHeldEffectTimes[static_cast<std::size_t>(i)];
        fTime += dt;
        // The controllers get the total time since the start, not the step: three steps of 0.1 s
        // pass 0.1, 0.2 and 0.3.
        RunEffectControllers(kEffect.spNode, kEffect.kControllers, fTime);
        if (kEffect.spGround)
            RunEffectControllers(kEffect.spGround, kEffect.kGroundControllers, fTime);
    }
}
