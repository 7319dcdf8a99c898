#pragma once

#include <cfloat>
#include <vector>

#include "engine/anim/controller/ni_morpher_controller.h"
#include "engine/core/math/ni_vec3.h"

class NiGeometryData;

// Morphs the vertex positions of its target geometry; in manual mode callers
// accumulate weighted targets themselves.
class NiGeomMorpherController : public NiMorpherController {
    NI_DECLARE_CLASS(NiGeomMorpherController);
    NI_DECLARE_CREATE;

public:
    explicit NiGeomMorpherController(NiMorphData* pkData = nullptr) : NiMorpherController(pkData) {}
    ~NiGeomMorpherController() override = default;

    void SetTarget(NiObjectNET* pkTarget) override;
    bool SupportsSequences() const override;
    bool TargetIsValid() const override;
    // The morph itself, run when the geometry is about to be drawn.
    void PreDraw() override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override;

    NiVec3* GetOutputVertices(uint32_t& uiCount) const override;
    void ComputeBound() override;
    virtual bool AccumulateTarget(uint32_t uiIndex, float fWeight, bool bRestoreBase);
    virtual void SetManualMorph(bool bManual);
    virtual bool IsManualMorph() const;
    virtual void RestoreBaseVertices();
    virtual void SetActiveVertexCount(uint32_t uiCount);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    NiGeometryData* TargetData() const;
    // Positions changed; normals recomputed when the flags ask for it.
    void MarkChanged(NiGeometryData* pkData) const;
    // Vertices a target contributes: the geometry's count, limited by the
    // target's own.
    uint32_t UsableCount(uint32_t uiCount) const;

    bool m_bBlendPending = false;
    std::vector<NiVec3> m_kSavedVertices;
    float m_fBlendWeight = -FLT_MAX;
    bool m_bManualMorph = false;
    uint32_t m_uiActiveVertexCount = 0;
};
