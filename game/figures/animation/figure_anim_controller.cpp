/*
 * Connects a figure's animation state to the channels that move its bones. Starting an animation
 * binds each channel to the template's controller and rest pose of the same slot; later ApplyPose
 * calls sample those bindings at the state's two clocks, which Advance moves. The channels hang on
 * the figure's FigExtraData record, so without a record or channel array the posing, offset and
 * binding calls do nothing.
 */
#include "game/figures/animation/figure_anim_controller.h"

#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/instances/fig_extra_data.h"

namespace {

bool AnimatesTranslationWithoutKeepRoot(int iSlot)
{
    return iSlot == 0 || iSlot == 1 || iSlot == 48 || iSlot == 54;
}

}  // namespace

void ApplyTemplateToChannels(const AnimationTemplate& kTemplate, AnimChannelArray& kChannels, float fBlendTime,
                             bool bSetTranslation)
{
    for (int iSlot = 0; iSlot < kAnimNodeSlots; ++iSlot) {
        const auto uiSlot = static_cast<std::size_t>(iSlot);
        AnimChannel* pkChannel = kChannels[uiSlot];
        const NiKeyframeController* pkController = kTemplate.aspControllers[uiSlot];
        // A slot the template leaves empty keeps its earlier binding, so a template for part of a
        // skeleton leaves the other bones' channels alone.
        if (!pkChannel || !pkController)
            continue;
        pkChannel->Bind(pkController, kTemplate.aspPoseNodes[uiSlot], fBlendTime);
        // Only a keep-root value of exactly 1 lets every slot translate; a 2 would still limit
        // translation to the four listed slots.
        if (bSetTranslation)
            pkChannel->SetAnimateTranslation(kTemplate.iKeepRoot == 1 || AnimatesTranslationWithoutKeepRoot(iSlot));
    }
}

void UpdateChannels(const AnimChannelArray& kChannels, float fElapsed, float fTime)
{
    // A skeleton's channels, controllers and bones lie apart on the heap:
    // the next channel's objects are fetched while this one is posed, and
    // the one after's channel.
    constexpr std::size_t kAhead = 2;
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        if (i + kAhead < kChannels.size())
            __builtin_prefetch(kChannels[i + kAhead].Get());
        // From the second round on, the next channel was itself prefetched one round earlier, so
        // reading its two pointers here should not stall.
        if (i + 1 < kChannels.size()) {
            if (const AnimChannel* pkNext = kChannels[i + 1]) {
                __builtin_prefetch(pkNext->GetController());
                __builtin_prefetch(pkNext->GetBoneNode());
            }
        }
        if (AnimChannel* pkChannel = kChannels[i])
            pkChannel->Update(fElapsed, fTime);
    }
}

FigureAnimController::FigureAnimController(NiNode* pkRoot, int iFigureIndex)
    : FigureAnimState(iFigureIndex), m_spRoot(pkRoot)
{
    SetRecord(GetFigExtraData(pkRoot));
}

void FigureAnimController::ApplyPose()
{
    FigExtraData* pkRecord = GetRecord();
    if (!pkRecord || !pkRecord->spChannels)
        return;
    UpdateChannels(*pkRecord->spChannels, fElapsed, fTime);
    // The bones are posed first so that the root update works on their new transforms. The early
    // return above leaves the flag set, so a request made before the channels exist is kept.
    if (m_bDirty && m_spRoot) {
        m_spRoot->RunUpdate(fTime, true);
        m_bDirty = false;
    }
}

void FigureAnimController::MarkDirty()
{
    m_bDirty = true;
}

void FigureAnimController::SetNodeOffsets(const char* pcText, float fX, float fY, float fZ)
{
    FigExtraData* pkRecord = GetRecord();
    if (!pkRecord || !pkRecord->spChannels || !pcText)
        return;
    for (const ObjectRef<AnimChannel>& spChannel : *pkRecord->spChannels) {
        NiNode* pkBone = spChannel ? spChannel->GetBoneNode() : nullptr;
        // The match is case-sensitive and may start anywhere in the name; an empty text matches
        // every named bone.
        if (pkBone && pkBone->GetName() && std::strstr(pkBone->GetName(), pcText))
            pkBone->SetTranslation(fX, fY, fZ);
    }
}

void FigureAnimController::SetCloakOffset(float fX, float fY, float fZ)
{
    SetNodeOffsets("Cloak01", fX, fY, fZ);
}

void FigureAnimController::ApplyAnimation(int iId, float fBlendTime)
{
    FigExtraData* pkRecord = GetRecord();
    if (!pkRecord || !pkRecord->spChannels)
        return;
    ApplyTemplateToChannels(GetAnimationTemplate(iId), *pkRecord->spChannels, fBlendTime, true);
}
