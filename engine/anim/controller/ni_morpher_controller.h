#pragma once

#include "engine/anim/keys/ni_morph_data.h"
#include "engine/core/controller/ni_time_controller.h"

class NiVec3;

// Base of the controllers that blend morph targets into vertex positions. An
// update only marks the work; it is done when the geometry is about to be
// drawn, so invisible morphs cost nothing.
class NiMorpherController : public NiTimeController {
    NI_DECLARE_CLASS(NiMorpherController);

public:
    explicit NiMorpherController(NiMorphData* pkData = nullptr);
    ~NiMorpherController() override = default;

    NiMorphData* GetMorphData() const { return m_spMorphData; }
    void SetMorphData(NiMorphData* pkData);
    uint16_t GetMorphFlags() const { return m_usMorphFlags; }
    void SetMorphFlags(uint16_t usFlags) { m_usMorphFlags = usFlags; }
    bool GetAlwaysUpdate() const { return m_bAlwaysUpdate; }
    void SetAlwaysUpdate(bool bAlways) { m_bAlwaysUpdate = bAlways; }
    bool GetNeedsUpdate() const { return m_bNeedsUpdate; }

    void Update(float fTime) override;
    void SetTarget(NiObjectNET* pkTarget) override;
    bool ModifiesGeometry() const override;
    void InsertBoundaryKeys(float fBegin, float fEnd) override;

    // The vertex positions the morph writes, and their count.
    virtual NiVec3* GetOutputVertices(uint32_t& uiCount) const = 0;
    virtual void ComputeBound() = 0;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;

protected:
    void ComputeKeyRange();

    uint16_t m_usMorphFlags = 0;
    ObjectRef<NiMorphData> m_spMorphData;
    bool m_bNeedsUpdate = false;
    bool m_bAlwaysUpdate = false;
    bool m_bBoundComputed = false;
};
