/*
 * Gives object nodes an animation record and plays actions through it. Attaching creates the
 * record and binds its channels to the node's bones; after that, templates are assigned to
 * actions, an action is played, and advancing moves the clock and poses the node. The index
 * functions find the record through the node's model on each call, so they keep no state of their
 * own. BindChannelsToModel works on any channel array and also serves equipment models.
 */
#include "game/figures/equipment/object_node_animation.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_controller.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/world/scene/node_walkers.h"

namespace {

constexpr int kLoop = 0;
constexpr int kStart = 1;
constexpr int kStop = 0;

NiObjectExtraData* RecordOf(int iIndex)
{
    return GetObjectExtraData(GetObjectNodeModel(iIndex));
}

}  // namespace

void BindChannelsToModel(AnimChannelArray& kChannels, NiNode* pkModel)
{
    StartControllersRecursive(pkModel, kLoop, kStart);
    for (int i = 0; i < kAnimNodeSlots; ++i) {
        ObjectRef<AnimChannel>& spChannel = kChannels[static_cast<std::size_t>(i)];
        // Clearing first means that binding again leaves no channel on a bone of an earlier model
        // when the name is empty or not found.
        spChannel = nullptr;
        const char* pcName = GetAnimNodeName(i);
        if (pcName[0] == '\0')
            continue;
        auto* pkBoneNode = dynamic_cast<NiNode*>(FindObjectNoCase(pkModel, pcName));
        if (!pkBoneNode)
            continue;
        spChannel = new AnimChannel;
        spChannel->SetBoneNode(pkBoneNode);
    }
    StartControllersRecursive(pkModel, kLoop, kStop);
}

NiObjectExtraData* AttachObjectExtraData(NiNode* pkNode)
{
    if (!pkNode)
        return nullptr;
    ObjectRef<NiObjectExtraData> spRecord = new NiObjectExtraData;
    spRecord->SetName(kObjectExtraDataName);
    spRecord->pkOwner = pkNode;
    // The old record goes first, so the name leads to the new one. Its action list starts at 0
    // throughout, so animations assigned before must be set again.
    pkNode->RemoveExtraData(kObjectExtraDataName);
    pkNode->AddExtraDataNamed(kObjectExtraDataName, spRecord);
    BindChannelsToModel(spRecord->kChannels, pkNode);
    return spRecord;
}

NiObjectExtraData* GetObjectExtraData(const NiAVObject* pkNode)
{
    return pkNode ? dynamic_cast<NiObjectExtraData*>(pkNode->FindExtraData(kObjectExtraDataName)) : nullptr;
}

void ObjectExtraData::PlayAction(int iAction, NiObjectExtraData* pkRecord)
{
    if (!pkRecord || iAction < 0 || iAction >= kObjectActions)
        return;
    const int iAnimation = pkRecord->aiActionAnimations[iAction];
    const AnimationTemplate& kTemplate = GetAnimationTemplate(iAnimation);
    // Read before iCurrentAnimation is overwritten below, since the choice depends on what played
    // last.
    const float fBlend = pkRecord->iCurrentAnimation <= 0 ? 0.0f : kTemplate.fBlendTime;
    // Animation 0 or less means the action has none: the channels keep what they had, but the
    // action number and clock still change and the length becomes 0.
    if (iAnimation > 0)
        ApplyTemplateToChannels(kTemplate, pkRecord->kChannels, fBlend, true);
    pkRecord->iCurrentAction = iAction;
    pkRecord->iCurrentAnimation = iAnimation;
    pkRecord->fTime = 0.0f;
    // Comes after iCurrentAnimation is set, because GetLength answers 0 while that is not above 0.
    pkRecord->fLength = GetLength(pkRecord);
}

void ObjectExtraData::Advance(NiObjectExtraData* pkRecord, float fSeconds)
{
    if (!pkRecord)
        return;
    pkRecord->fTime += fSeconds;
    UpdateChannels(pkRecord->kChannels, pkRecord->fTime, pkRecord->fTime);
    if (pkRecord->pkOwner)
        pkRecord->pkOwner->RunUpdate(pkRecord->fTime, true);
}

float ObjectExtraData::GetLength(const NiObjectExtraData* pkRecord)
{
    if (!pkRecord || pkRecord->iCurrentAnimation <= 0)
        return 0.0f;
    for (const ObjectRef<AnimChannel>& spChannel : pkRecord->kChannels) {
        if (!spChannel)
            continue;
        const NiKeyframeController* pkController = spChannel->GetController();
        // The first bound channel decides alone, even when it has no controller and the answer is
        // 0. Keys from 0.5 to 2.5 give 2 seconds.
        return pkController ? pkController->GetEndKeyTime() - pkController->GetBeginKeyTime() : 0.0f;
    }
    return 0.0f;
}

bool ObjectExtraData::IsDone(const NiObjectExtraData* pkRecord)
{
    // The record must not be null. A clock exactly at the length is not done yet.
    return pkRecord->fLength < pkRecord->fTime;
}

int ObjectNodeAttachExtraData(int iIndex)
{
    return AttachObjectExtraData(GetObjectNodeModel(iIndex)) != nullptr ? 1 : 0;
}

void ObjectNodePlayAction(int iIndex, int iAction)
{
    ObjectExtraData::PlayAction(iAction, RecordOf(iIndex));
}

void ObjectNodeAdvanceAnimation(int iIndex, float fSeconds)
{
    ObjectExtraData::Advance(RecordOf(iIndex), fSeconds);
}

int ObjectNodeGetAction(int iIndex)
{
    const NiObjectExtraData* pkRecord = RecordOf(iIndex);
    // A record that has not played anything answers -1; 0 stands for a missing record as well as
    // for action 0.
    return pkRecord ? pkRecord->iCurrentAction : 0;
}

int ObjectNodeSetActionAnimation(int iIndex, int iAction, int iAnimation)
{
    NiObjectExtraData* pkRecord = RecordOf(iIndex);
    // Only the list changes; an action already playing keeps its template and length until it is
    // played again.
    if (pkRecord && iAction >= 0 && iAction < kObjectActions)
        pkRecord->aiActionAnimations[iAction] = iAnimation;
    return iAction;
}

float ObjectNodeGetAnimationLength(int iIndex)
{
    const NiObjectExtraData* pkRecord = RecordOf(iIndex);
    return pkRecord ? pkRecord->fLength : 0.0f;
}
