#include "game/figures/animation/figure_anim_controller.h"

#include <cfloat>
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
        if (!pkChannel || !pkController)
            continue;
        pkChannel->Bind(pkController, kTemplate.aspPoseNodes[uiSlot], fBlendTime);
        if (bSetTranslation)
            pkChannel->SetAnimateTranslation(kTemplate.iKeepRoot == 1 || AnimatesTranslationWithoutKeepRoot(iSlot));
    }
}

void StartStopChannels(AnimChannelArray& kChannels, bool bStart)
{
    for (auto it = kChannels.rbegin(); it != kChannels.rend(); ++it) {
        if (!*it)
            continue;
        if (bStart)
            (*it)->GetController()->Start(FLT_MAX);
        else
            (*it)->GetController()->Stop();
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
    AnimChannelArray& kChannels = *pkRecord->spChannels;
    StartStopChannels(kChannels, true);
    for (const ObjectRef<AnimChannel>& spChannel : kChannels) {
        if (spChannel)
            spChannel->Update(fElapsed, fTime);
    }
    if (m_bDirty && m_spRoot) {
        m_spRoot->RunUpdate(fTime, true);
        m_bDirty = false;
    }
    StartStopChannels(kChannels, false);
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
