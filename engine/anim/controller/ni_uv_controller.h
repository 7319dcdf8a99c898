#pragma once

#include "engine/anim/keys/ni_uv_data.h"
#include "engine/core/controller/ni_time_controller.h"

// Scrolls and tiles one texture-coordinate set of its target geometry. An
// update only marks the work; the coordinates are rewritten when the
// geometry is about to be drawn.
class NiUVController : public NiTimeController {
    NI_DECLARE_CLASS(NiUVController);
    NI_DECLARE_CREATE;

public:
    NiUVController() = default;
    ~NiUVController() override = default;

    NiUVData* GetUVData() const { return m_spUVData; }
    void SetUVData(NiUVData* pkData);
    uint16_t GetTextureSet() const { return m_usTextureSet; }
    void SetTextureSet(uint16_t usSet) { m_usTextureSet = usSet; }

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool ModifiesGeometry() const override;
    bool TargetIsValid() const override;
    void InsertBoundaryKeys(float fBegin, float fEnd) override;
    void PreDraw() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    void ComputeKeyRange();

    uint32_t m_auiHints[4] = {0, 0, 0, 0};
    uint16_t m_usTextureSet = 0;
    ObjectRef<NiUVData> m_spUVData;
    bool m_bNeedsUpdate = false;
};
