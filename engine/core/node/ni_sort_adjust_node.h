#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

class NiAccumulator;

// Changes how the renderer's accumulator sorts the subtree: inherit, off
// (drawn at once) or sub-sort (collected into the node's own accumulator).
class NiSortAdjustNode : public NiNode {
    NI_DECLARE_CLASS(NiSortAdjustNode);
    NI_DECLARE_CREATE;

public:
    enum SortingMode : uint32_t { SORTING_INHERIT = 0, SORTING_OFF = 1, SORTING_SUBSORT = 2 };

    NiSortAdjustNode();
    ~NiSortAdjustNode() override;

    uint32_t GetSortingMode() const { return m_uiSortingMode; }
    void SetSortingMode(uint32_t uiMode) { m_uiSortingMode = uiMode; }
    NiAccumulator* GetAccumulator() const { return m_spAccumulator; }
    void SetAccumulator(NiAccumulator* pkAccumulator);

    void AppendVisible(NiCamera& kCamera) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;

private:
    uint32_t m_uiSortingMode = SORTING_INHERIT;
    ObjectRef<NiAccumulator> m_spAccumulator;
};
