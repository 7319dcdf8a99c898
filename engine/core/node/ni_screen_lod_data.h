/*
 * Declares level selection by projected size, with a bound that is either supplied or worked out
 * from the node's children.
 */
#pragma once

#include <vector>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/node/ni_lod_data.h"

// Levels chosen by the size of a bound on the screen: the first level whose
// proportion the projected size reaches.
class NiScreenLODData : public NiLODData {
    NI_DECLARE_CLASS(NiScreenLODData);
    NI_DECLARE_CREATE;

public:
    NiScreenLODData() = default;
    ~NiScreenLODData() override = default;

    void SetBound(const NiSphere& kBound) { m_kBound = kBound; }
    const NiSphere& GetBound() const { return m_kBound; }
    const NiSphere& GetWorldBound() const { return m_kWorldBound; }
    // Expects descending values; an entry larger than one before it can never be selected.
    void SetProportions(std::vector<float> kProportions) { m_kProportions = std::move(kProportions); }
    const std::vector<float>& GetProportions() const { return m_kProportions; }

    int32_t GetLODLevel(const NiCamera& kCamera, NiLODNode& kNode) const override;
    void UpdateWorldData(NiLODNode& kNode) override;
    NiLODData* Duplicate() const override;
    int32_t LevelForDetail(int32_t iDetail) const override;

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    // In the node's model space. Setting a bound of radius zero makes the next UpdateWorldData
    // derive it again.
    NiSphere m_kBound;
    // Streamed as well as derived, so a size can be measured before the first update.
    NiSphere m_kWorldBound;
    // n entries choose among n + 1 levels.
    std::vector<float> m_kProportions;
};
