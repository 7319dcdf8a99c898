#include "game/figures/animation/anim_channel.h"

#include <cmath>

AnimChannel::AnimChannel() : m_spController(new NiKeyframeController), m_spPrivateNode(new NiNode)
{
    m_spController->SetTarget(m_spPrivateNode);
}

void AnimChannel::Bind(const NiKeyframeController* pkSequence, NiNode* pkTemplateNode, float fTransitionTime)
{
    SetSequence(pkSequence, pkTemplateNode);
    StartTransition(fTransitionTime);
}

void AnimChannel::SetSequence(const NiKeyframeController* pkSequence, NiNode* pkTemplateNode)
{
    NiKeyframeController& kController = *m_spController;
    const uint16_t usCycleBits = NiTimeController::CYCLETYPE_MASK;
    uint16_t usFlags = kController.GetFlags() & ~usCycleBits;
    if (pkSequence) {
        kController.SetData(pkSequence->GetData());
        kController.SetBeginKeyTime(pkSequence->GetBeginKeyTime());
        kController.SetEndKeyTime(pkSequence->GetEndKeyTime());
        usFlags |= pkSequence->GetFlags() & usCycleBits;
    } else {
        kController.SetData(nullptr);
        kController.SetBeginKeyTime(0.0f);
        kController.SetEndKeyTime(0.0f);
    }
    kController.SetFlags(usFlags);
    kController.SetFlagBit0(0);
    kController.SetPhase(0.0f);
    kController.SetFrequency(1.0f);
    kController.SetForceNextUpdate(true);
    m_spTemplateNode = pkTemplateNode;
}

void AnimChannel::StartTransition(float fTransitionTime)
{
    m_fBlendTime = (m_bBlendEnabled && m_pkBone) ? fTransitionTime : 0.0f;
    if (!m_pkBone)
        return;
    m_kStart.kTranslate = m_pkBone->m_localTranslate;
    m_kStart.kRotate.FromRotation(m_pkBone->m_localRotate);
    m_kStart.fScale = m_pkBone->m_fLocalScale;
}

AnimChannel::Pose AnimChannel::Sample(float fAnimTime)
{
    Pose kPose;
    NiKeyframeController& kController = *m_spController;
    kController.SetActive(true);
    kController.Update(fAnimTime);
    const NiKeyframeData* pkData = kController.GetData();
    const NiNode* pkTemplate = m_spTemplateNode;
    const NiNode& kPrivate = *m_spPrivateNode;
    if (pkData && pkData->GetNumRotKeys() > 0)
        kPose.kRotate.FromRotation(kPrivate.m_localRotate);
    else if (pkTemplate)
        kPose.kRotate.FromRotation(pkTemplate->m_localRotate);
    if (m_bAnimateTranslation) {
        if (pkData && pkData->GetNumPosKeys() > 0)
            kPose.kTranslate = kPrivate.m_localTranslate;
        else if (pkTemplate)
            kPose.kTranslate = pkTemplate->m_localTranslate;
    }
    if (pkData && pkData->GetNumScaleKeys() > 0)
        kPose.fScale = kPrivate.m_fLocalScale;
    else if (pkTemplate)
        kPose.fScale = pkTemplate->m_fLocalScale;
    return kPose;
}

void AnimChannel::Update(float fElapsed, float fAnimTime)
{
    const float fWeight = fElapsed < m_fBlendTime ? 1.0f - fElapsed / m_fBlendTime : 0.0f;
    if (!m_pkBone)
        return;
    Pose kPose = Sample(fAnimTime);
    if (fWeight > 0.0f) {
        if (m_kStart.kRotate.Dot(kPose.kRotate) < 0.0f)
            m_kStart.kRotate = m_kStart.kRotate.Negated();
        kPose.kRotate = NiQuat::BlendFast(1.0f - fWeight, m_kStart.kRotate, kPose.kRotate);
        if (m_bAnimateTranslation)
            kPose.kTranslate = kPose.kTranslate * (1.0f - fWeight) + m_kStart.kTranslate * fWeight;
        kPose.fScale = fWeight * m_kStart.fScale + (1.0f - fWeight) * kPose.fScale;
    }
    m_pkBone->m_localRotate = kPose.kRotate.ToRotation();
    if (m_bAnimateTranslation)
        m_pkBone->m_localTranslate = kPose.kTranslate;
    m_pkBone->m_fLocalScale = std::fabs(kPose.fScale);
}
