/*
 * A back-to-front accumulator with its own collecting, sorting and copying; the end of the pass is
 * inherited, and two settings tune it.
 */
#pragma once

#include "engine/render/accumulator/ni_back_to_front_accumulator.h"

// Collects only alpha-blended geometry that suits depth sorting; the rest
// draws at once during the cull.
class NiAlphaAccumulator : public NiBackToFrontAccumulator {
    NI_DECLARE_CLASS(NiAlphaAccumulator);
    NI_DECLARE_CREATE;

public:
    NiAlphaAccumulator() = default;
    ~NiAlphaAccumulator() override = default;

    bool GetObserveNoSortHint() const { return m_bObserveNoSortHint; }
    void SetObserveNoSortHint(bool bObserve) { m_bObserveNoSortHint = bObserve; }
    bool GetSortByClosestPoint() const { return m_bSortByClosestPoint; }
    void SetSortByClosestPoint(bool bClosest) { m_bSortByClosestPoint = bClosest; }

    bool Collect(NiGeometry* pkGeometry) override;
    // The inherited EndPass calls this just before drawing, so it must leave m_uiSortCount and the
    // sort arrays filled.
    void SortCollected() override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;

private:
    bool m_bObserveNoSortHint = true;
    bool m_bSortByClosestPoint = false;
};
