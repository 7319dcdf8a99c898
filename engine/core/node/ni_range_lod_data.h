#pragma once

#include <vector>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/node/ni_lod_data.h"

// Levels chosen by the camera's distance from a centre point: level i shows
// while the distance lies in [near, far) of range i.
class NiRangeLODData : public NiLODData {
    NI_DECLARE_CLASS(NiRangeLODData);
    NI_DECLARE_CREATE;

public:
    struct Range {
        float m_fNear = 0.0f;
        float m_fFar = 0.0f;
        float m_fNearSqr = 0.0f;
        float m_fFarSqr = 0.0f;
    };

    NiRangeLODData() = default;
    ~NiRangeLODData() override = default;

    void SetCenter(const NiVec3& kCenter) { m_kCenter = kCenter; }
    const NiVec3& GetCenter() const { return m_kCenter; }
    const NiVec3& GetWorldCenter() const { return m_kWorldCenter; }
    // Grows the range list to n + 1 entries when needed.
    void SetRange(uint32_t uiIndex, float fNear, float fFar);
    uint32_t GetRangeCount() const { return static_cast<uint32_t>(m_kRanges.size()); }
    const Range& GetRange(uint32_t uiIndex) const { return m_kRanges[uiIndex]; }

    int32_t GetLODLevel(const NiCamera& kCamera, NiLODNode& kNode) const override;
    void UpdateWorldData(NiLODNode& kNode) override;
    NiLODData* Duplicate() const override;
    int32_t LevelForDetail(int32_t iDetail) const override;

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

    // The centre, count and near and far of each range: the block of this
    // class and the inline form of old level-of-detail nodes.
    void ReadRanges(NiObjectStream& kStream);

private:
    NiVec3 m_kCenter;
    NiVec3 m_kWorldCenter;
    std::vector<Range> m_kRanges;
};
