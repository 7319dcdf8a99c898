/*
 * Poses one bone from the keys of the current animation. SetSequence sets up the private
 * controller, StartTransition captures the bone's pose, and Update samples the keys, blends in the
 * captured pose while the transition lasts and writes the bone. Because the start pose is read
 * from the bone itself, a change in the middle of a transition goes on from the blended pose last
 * written.
 */
#include "game/figures/animation/anim_channel.h"

#include <cmath>

AnimChannel::AnimChannel() : m_spController(new NiKeyframeController), m_spPrivateNode(new NiNode)
{
    m_spController->SetTarget(m_spPrivateNode);
    // Stopped between updates: each update samples the keys as if the
    // controller had been started for it.
    m_spController->Stop();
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
    // The old cycle bits are cleared before the sequence's are added, since OR alone would mix two
    // cycle types. The other flags carry over.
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
    // A blend time of 0 makes Update skip the blend, so the start pose recorded below then has no
    // effect.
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
    // What the keys do not give comes from the template node; the keys are
    // sampled straight into the pose (the private node is not written).
    const NiKeyframeData* pkData = m_spController->GetData();
    // The template's values go in before the keys are sampled. Without a template node, a part
    // that has no keys keeps the pose's default, such as scale 1.
    if (const NiNode* pkTemplate = m_spTemplateNode) {
        if (!pkData || pkData->GetNumRotKeys() == 0)
            kPose.kRotate.FromRotation(pkTemplate->m_localRotate);
        if (m_bAnimateTranslation && (!pkData || pkData->GetNumPosKeys() == 0))
            kPose.kTranslate = pkTemplate->m_localTranslate;
        if (!pkData || pkData->GetNumScaleKeys() == 0)
            kPose.fScale = pkTemplate->m_fLocalScale;
    }
    m_spController->SampleRestarted(fAnimTime, kPose.kRotate, kPose.kTranslate, kPose.fScale);
    return kPose;
}

void AnimChannel::Update(float fElapsed, float fAnimTime)
{
    if (!m_pkBone)
        return;
    Pose kPose = Sample(fAnimTime);
    // A transition of length 0 shows the new pose at once, whatever the
    // elapsed time.
    const float fWeight = m_fBlendTime > 0.0f && fElapsed < m_fBlendTime ? 1.0f - fElapsed / m_fBlendTime : 0.0f;
    // The weight is the start pose's share: with a blend time of 0.25 and 0.1 elapsed it is 1 -
    // 0.4 = 0.6, leaving 0.4 for the new animation.
    if (fWeight > 0.0f) {
        // A quaternion and its negation are the same rotation. A negative dot product means the
        // blend would go the long way round, so the start is flipped, and it stays flipped for
        // later updates.
        if (m_kStart.kRotate.Dot(kPose.kRotate) < 0.0f)
            m_kStart.kRotate = m_kStart.kRotate.Negated();
        kPose.kRotate = NiQuat::BlendFast(1.0f - fWeight, m_kStart.kRotate, kPose.kRotate);
        if (m_bAnimateTranslation)
            kPose.kTranslate = kPose.kTranslate * (1.0f - fWeight) + m_kStart.kTranslate * fWeight;
        kPose.fScale = fWeight * m_kStart.fScale + (1.0f - fWeight) * kPose.fScale;
    }
    m_pkBone->m_localRotate = kPose.kRotate.ToRotation();
    // With translation off, the bone keeps the translation it already has.
    if (m_bAnimateTranslation)
        m_pkBone->m_localTranslate = kPose.kTranslate;
    m_pkBone->m_fLocalScale = std::fabs(kPose.fScale);
}
