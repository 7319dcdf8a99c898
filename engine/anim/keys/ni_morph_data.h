#pragma once

#include <vector>

#include "engine/anim/keys/ni_anim_key.h"
#include "engine/core/object/ni_object.h"

// One morph target: a complete vertex set and its weight keys.
struct NiMorphTarget {
    std::vector<NiVec3> m_kVertices;
    NiFloatKeys m_kKeys;
    uint32_t m_uiHint = 0;
};

// The morph targets of one geometry. With relative targets, target 0 is the
// base shape and the others are offsets from it. Copies of controllers share
// the object.
class NiMorphData : public NiObject {
    NI_DECLARE_CLASS(NiMorphData);
    NI_DECLARE_CREATE;

public:
    NiMorphData() = default;
    ~NiMorphData() override = default;

    uint32_t GetNumTargets() const { return static_cast<uint32_t>(m_kTargets.size()); }
    uint32_t GetNumVertsPerTarget() const { return m_uiNumVertsPerTarget; }
    bool GetRelativeTargets() const { return m_bRelativeTargets; }
    void SetRelativeTargets(bool bRelative) { m_bRelativeTargets = bRelative; }
    // Every target gets the same vertex count (missing vertices are zero).
    void SetTargets(std::vector<NiMorphTarget> kTargets, uint32_t uiNumVertsPerTarget);
    NiMorphTarget& GetTarget(uint32_t uiIndex) { return m_kTargets[uiIndex]; }
    const NiMorphTarget& GetTarget(uint32_t uiIndex) const { return m_kTargets[uiIndex]; }
    void SetTargetKeys(uint32_t uiIndex, NiFloatKeys kKeys);
    // First and last key time over the targets with keys; false without.
    bool GetKeyRange(float& fLo, float& fHi) const;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    std::vector<NiMorphTarget> m_kTargets;
    uint32_t m_uiNumVertsPerTarget = 0;
    bool m_bRelativeTargets = false;
};
