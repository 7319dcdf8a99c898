#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/accumulator/ni_accumulator.h"

// Collects every visible geometry and draws it farthest first, by the depth
// of its bound's centre along the camera's view direction.
class NiBackToFrontAccumulator : public NiAccumulator {
    NI_DECLARE_CLASS(NiBackToFrontAccumulator);

public:
    NiBackToFrontAccumulator() = default;
    ~NiBackToFrontAccumulator() override = default;

    void EndPass() override;
    bool Collect(NiGeometry* pkGeometry) override;
    virtual void SortCollected();

    uint32_t GetCollectedCount() const { return static_cast<uint32_t>(m_kCollected.size()); }
    uint32_t GetSortCapacity() const { return m_uiSortCapacity; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;

protected:
    // Fills the sort arrays from the collected list with the key of each
    // geometry and sorts them, nearest first.
    void SortByKey(bool bNearestPoint);

    // The arrays keep their storage between passes, so a steady scene draws
    // without allocating.
    std::vector<NiGeometry*> m_kCollected;
    uint32_t m_uiSortCount = 0;
    uint32_t m_uiSortCapacity = 0;
    std::vector<NiGeometry*> m_kSortObjects;
    std::vector<float> m_kSortKeys;
    uint32_t m_uiDrawCursor = 0;

private:
    void QuickSort(int32_t iLow, int32_t iHigh);
};
