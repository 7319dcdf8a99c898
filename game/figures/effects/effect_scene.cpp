/*
 * Prepares and drives the scene tree of an effect: gathers its controllers, runs them for single
 * updates, ends its emission, and takes the "Spell" and "GSpell" parts out of it. The tree methods
 * share one recursive walk, and those that touch controllers add a second one over the lists of an
 * object and its properties. A controller list must be collected before it can be run, and it
 * stays tied to the tree it came from.
 */
#include "game/figures/effects/effect_scene.h"

#include <cstring>

#include <cmath>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/property/ni_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Visits a parent before its children and skips empty child places, so a visitor gets no null.
// Visitors must not add or remove children, as the walk goes by index.
template <class Visit>
void Walk(NiAVObject* pkObject, const Visit& kVisit)
{
    if (!pkObject)
        return;
    kVisit(pkObject);
    if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
            Walk(pkNode->GetChildAt(i), kVisit);
    }
}

template <class Visit>
void ForEachController(NiAVObject* pkObject, const Visit& kVisit)
{
    for (NiTimeController* pkController = pkObject->GetControllers(); pkController;
         pkController = pkController->GetNext())
        kVisit(pkController);
    for (uint32_t i = 0; i < pkObject->GetPropertyCount(); ++i) {
        NiProperty* pkProperty = pkObject->GetPropertyAt(i);
        if (!pkProperty)
            continue;
        for (NiTimeController* pkController = pkProperty->GetControllers(); pkController;
             pkController = pkController->GetNext())
            kVisit(pkController);
    }
}

// Case counts here, unlike in the FindObjectNoCase lookups; an object without a name matches
// nothing.
bool NameContains(const NiAVObject* pkObject, const char* pcPart)
{
    const char* pcName = pkObject->GetName();
    return pcName && std::strstr(pcName, pcPart) != nullptr;
}

}  // namespace

// Starts from an empty list, so a second call replaces the first. Controllers beyond the 64th are
// still stopped but not stored, and RunEffectControllers therefore does not start them. The list
// holds plain pointers and keeps nothing alive.
void CollectEffectControllers(NiAVObject* pkTree, EffectControllers& kControllers, bool bLoop)
{
    kControllers = EffectControllers{};
    Walk(pkTree, [&](NiAVObject* pkObject) {
        ForEachController(pkObject, [&](NiTimeController* pkController) {
            pkController->SetFlagBit0(NiTimeController::APP_TIME);
            pkController->SetFrequency(1.0f);
            if (bLoop)
                pkController->SetCycleType(NiTimeController::LOOP);
            pkController->Stop();
            if (kControllers.iCount < kEffectControllerSlots)
                kControllers.apkList[static_cast<std::size_t>(kControllers.iCount++)] = pkController;
        });
    });
}

// The controllers are started only around this one update, so that another update of the scene
// with a different time does not move the effect.
void RunEffectControllers(NiAVObject* pkTree, const EffectControllers& kControllers, float fTime)
{
    if (!pkTree)
        return;
    for (int i = 0; i < kControllers.iCount; ++i)
        kControllers.apkList[static_cast<std::size_t>(i)]->Start(0.0f);
    pkTree->RunUpdate(fTime, true);
    for (int i = 0; i < kControllers.iCount; ++i)
        kControllers.apkList[static_cast<std::size_t>(i)]->Stop();
}

void StopEmittersRecursive(NiAVObject* pkTree)
{
    Walk(pkTree, [](NiAVObject* pkObject) {
        ForEachController(pkObject, [](NiTimeController* pkController) {
            // An emission span of no length ends the emission: a start of 0.5 and a stop of 2
            // become 0.5 and 0.5.
            if (auto* pkParticles = NiDynamicCast<NiParticleSystemController>(pkController))
                pkParticles->m_fEmitStop = pkParticles->m_fEmitStart;
        });
    });
}

void ApplyPickRules(NiAVObject* pkTree)
{
    Walk(pkTree, [](NiAVObject* pkObject) {
        // Tested first, so a name with both words gets no picking and is not hidden.
        if (NameContains(pkObject, "NoPick")) {
            SetCollisionMode(pkObject, kCollideNoTest);
        } else if (NameContains(pkObject, "HiddenPick")) {
            SetCollisionMode(pkObject, kCollideTriangles);
            pkObject->SetAppCulled(true);
        }
    });
}

ObjectRef<NiAVObject> TakeSpellNode(NiAVObject* pkClone)
{
    // This reference must exist before RemoveChild, because the parent's may be the last one
    // holding the node.
    ObjectRef<NiAVObject> spSpell = FindObjectNoCase(pkClone, "Spell");
    if (!spSpell || spSpell == pkClone)
        return pkClone;
    if (NiNode* pkParent = spSpell->GetParent())
        pkParent->RemoveChild(spSpell);
    return spSpell;
}

ObjectRef<NiNode> SplitGroundPart(NiAVObject* pkContent, float fScale, const char* pcName, const NiNode& kTargetRoot,
                                  EffectControllers& kControllers)
{
    ObjectRef<NiAVObject> spGround = FindObjectNoCase(pkContent, "GSpell");
    // A content that is itself the "GSpell" node stays whole, since splitting it would leave the
    // instance without content.
    if (!spGround || spGround == pkContent)
        return nullptr;
    if (NiNode* pkParent = spGround->GetParent())
        pkParent->RemoveChild(spGround);
    ResetParticleControllersRecursive(spGround);
    spGround->SetName(pcName);
    spGround->m_fLocalScale = std::fabs(fScale);
    spGround->m_localRotate.SetRotationY(kPi);
    ObjectRef<NiNode> spHolder = new NiNode;
    AttachFigExtraData(spHolder)->iOwnerKind = kEffectNodeOwner;
    spHolder->AddChild(spGround);
    // Collected anew for the ground part alone, because its tree is updated apart from the rest of
    // the effect.
    CollectEffectControllers(spGround, kControllers, false);
    NiCollisionHelpers::CreateCollisionData(spHolder);
    SetCollisionMode(spHolder, kCollideNoTest);
    // Takes the place where the target stands now; EffectUpdatePlacement does not move the holder
    // afterwards, so it stays there when the target walks on.
    spHolder->m_localTranslate = kTargetRoot.m_worldTranslate;
    // With no world the holder has no parent but is still posed and returned, which is why
    // EffectFree checks for one.
    if (NiNode* pkWorld = WldGetEffectRootAt(kTargetRoot.m_worldTranslate))
        pkWorld->AddChild(spHolder);
    RunEffectControllers(spHolder, kControllers, 0.0f);
    return spHolder;
}
