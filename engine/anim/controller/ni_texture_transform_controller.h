#pragma once

#include "engine/anim/keys/ni_float_data.h"
#include "engine/core/controller/ni_time_controller.h"

class NiTextureSlot;

// Animates one member of a texture map's transform in its target texturing
// property: translation u or v, rotation, or scale u or v.
class NiTextureTransformController : public NiTimeController {
    NI_DECLARE_CLASS(NiTextureTransformController);
    NI_DECLARE_CREATE;

public:
    enum Member : uint32_t { TT_TRANSLATE_U = 0, TT_TRANSLATE_V = 1, TT_ROTATE = 2, TT_SCALE_U = 3, TT_SCALE_V = 4 };

    NiTextureTransformController() = default;
    ~NiTextureTransformController() override = default;

    // The map: a shader map (by index) or a map slot of the property.
    void SetAffectedMap(bool bShaderMap, uint32_t uiMapIndex);
    void SetAffectedMember(Member eMember) { m_eAffectedMember = eMember; }
    NiFloatData* GetFloatData() const { return m_spFloatData; }
    // Replaces the keys (making empty data first); the key range becomes the
    // first and last key time.
    void SetKeys(NiFloatKeys kKeys);

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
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
    // The affected map, found once; its transform is made when missing.
    NiTextureSlot* AffectedMap();
    float MemberValue(NiTextureSlot& kMap) const;
    void SetMemberValue(NiTextureSlot& kMap, float fValue) const;

    uint32_t m_uiHint = 0;
    ObjectRef<NiFloatData> m_spFloatData;
    NiTextureSlot* m_pkAffectedMap = nullptr;
    bool m_bShaderMap = false;
    uint32_t m_uiMapIndex = 0;
    uint32_t m_eAffectedMember = TT_TRANSLATE_U;
    float m_fSavedValue = 0.0f;
};
