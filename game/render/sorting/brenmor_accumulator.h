#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/accumulator/ni_alpha_accumulator.h"

class NiGeometry;
class NiRenderer;

// The game's sorter: on top of the alpha sort it keeps fixed draw slots
// chosen per geometry by its AccumulatorExtraData tag. Early list 1 and early
// list 2 draw before the sorted transparent geometry, the late list after it,
// and the four single slots last, under a clip plane at the height of slot C
// (waterfalls and spray above water).
class BrenmorAccumulator : public NiAlphaAccumulator {
    NI_DECLARE_CLASS(BrenmorAccumulator);

public:
    // Geometry drawn first at the next end pass, then emptied.
    struct PreDrawnGroup {
        std::vector<NiGeometry*> geometry;
    };

    BrenmorAccumulator();
    ~BrenmorAccumulator() override;

    bool BeginPass(NiCamera* camera) override;
    void EndPass() override;
    bool Collect(NiGeometry* geometry) override;

    void SetClipHeight(float height) { clipHeight_ = height; }
    float GetClipHeight() const { return clipHeight_; }
    // Empties the three lists and the four single slots.
    void Reset();
    PreDrawnGroup& AddPreDrawnGroup();

private:
    enum SingleSlot { kSlotA, kSlotB, kSlotC, kSlotD, kSlotCount };

    void DrawList(const std::vector<NiGeometry*>& list, NiRenderer* renderer) const;
    void DrawPreDrawnGroups(NiRenderer* renderer);
    void DrawSingleSlots(NiRenderer* renderer);

    // The lists take geometry at their head and draw from head to tail, so
    // each is kept in insertion order and drawn from its back.
    std::vector<NiGeometry*> earlyList1_;
    std::vector<NiGeometry*> earlyList2_;
    std::vector<NiGeometry*> lateList_;
    ObjectRef<NiGeometry> slots_[kSlotCount];
    float clipHeight_ = 0.0f;
    std::vector<std::unique_ptr<PreDrawnGroup>> preDrawnGroups_;
};
