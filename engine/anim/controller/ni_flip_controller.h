#pragma once

#include <cfloat>
#include <vector>

#include "engine/core/controller/ni_time_controller.h"

class NiTexture;

// Steps a map of its target texturing property through a list of textures
// (a flip-book), one frame per m_fSecsPerFrame seconds.
class NiFlipController : public NiTimeController {
    NI_DECLARE_CLASS(NiFlipController);
    NI_DECLARE_CREATE;

public:
    // Map slots from 1024 on address the property's shader maps.
    static constexpr uint32_t kShaderMapBase = 1024;

    NiFlipController();
    ~NiFlipController() override;

    // Grows the list to hold the index; the duration follows the list.
    void SetTexture(NiTexture* pkTexture, uint32_t uiIndex);
    uint32_t GetTextureCount() const { return static_cast<uint32_t>(m_kTextures.size()); }
    NiTexture* GetTextureAt(uint32_t uiIndex) const;
    uint32_t GetIndex() const { return m_uiIndex; }
    void SetAffectedMap(uint32_t uiMap) { m_uiAffectedMap = uiMap; }
    void SetFlipStartTime(float fTime);
    void SetSecsPerFrame(float fSecs);
    float GetDuration() const { return m_fDuration; }

    void Update(float fTime) override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void DetachLinks() override;
    void Describe(NiTextList& kTexts) const override;

private:
    void RefreshDuration();

    std::vector<ObjectRef<NiTexture>> m_kTextures;
    uint32_t m_uiIndex = 0;
    uint32_t m_uiAffectedMap = 0;
    float m_fFlipStartTime = FLT_MAX;
    float m_fDuration = 0.0f;
    float m_fSecsPerFrame = 0.033333335f;
};
