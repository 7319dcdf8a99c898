#pragma once

#include "engine/anim/keys/ni_vis_data.h"
#include "engine/core/controller/ni_time_controller.h"

// Shows and hides its target scene object from visibility keys.
class NiVisController : public NiTimeController {
    NI_DECLARE_CLASS(NiVisController);
    NI_DECLARE_CREATE;

public:
    NiVisController() = default;
    ~NiVisController() override = default;

    NiVisData* GetVisData() const { return m_spVisData; }
    void SetVisData(NiVisData* pkData);
    // Replaces the keys (making empty data first); with refreshRange the key
    // range becomes the first and last key time.
    void SetKeys(std::vector<NiBoolKey> kKeys, bool bRefreshRange);

    void Update(float fTime) override;
    void InsertBoundaryKeys(float fBegin, float fEnd) override;
    bool SupportsSequences() const override;
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override;
    bool TargetIsValid() const override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    ObjectRef<NiVisData> m_spVisData;
    uint32_t m_uiHint = 0;
};
