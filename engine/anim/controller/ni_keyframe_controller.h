#pragma once

#include <cfloat>

#include "engine/anim/keys/ni_keyframe_data.h"
#include "engine/core/controller/ni_time_controller.h"
#include "engine/core/math/ni_quat.h"
#include "engine/core/math/ni_vec3.h"

// Applies keyframe data to the local transform of its target scene object.
class NiKeyframeController : public NiTimeController {
    NI_DECLARE_CLASS(NiKeyframeController);
    NI_DECLARE_CREATE;

public:
    explicit NiKeyframeController(NiKeyframeData* pkData = nullptr);
    ~NiKeyframeController() override = default;

    NiKeyframeData* GetData() const { return m_spKeyData; }
    void SetData(NiKeyframeData* pkData);
    // Entry points for animations built in memory: replace one channel (an
    // empty data object is made first when there is none).
    void SetRotKeys(NiRotKeys kKeys, bool bRecomputeRange);
    void SetPosKeys(NiPosKeys kKeys, bool bRecomputeRange);
    void SetScaleKeys(NiFloatKeys kKeys, bool bRecomputeRange);
    void ComputeKeyRange();

    void Update(float fTime) override;
    // For an owner that poses its target itself: the keys at application
    // time t, timed as by a controller started at t and stopped after its
    // update (which is the state the controller is left in). The parts that
    // have keys are written (the scale as its magnitude), the others left
    // as given. False without key data.
    bool SampleRestarted(float fTime, NiQuat& kRotate, NiVec3& kTranslate, float& fScale);
    bool IsTransformController() const override;
    void InsertBoundaryKeys(float fBegin, float fEnd) override;
    bool SupportsSequences() const override;
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    NiKeyframeData* EnsureData();

    uint32_t m_uiRotHint = 0;
    uint32_t m_uiPosHint = 0;
    uint32_t m_uiScaleHint = 0;
    ObjectRef<NiKeyframeData> m_spKeyData;
    NiVec3 m_kSavedPos;
    NiQuat m_kSavedRot;
    float m_fSavedScale = -FLT_MAX;
};
