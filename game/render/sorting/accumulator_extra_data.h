#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

class NiAVObject;

// The draw-slot tag of a node: BrenmorAccumulator routes the node's geometry
// by its order. The order is not saved in NIF files.
class AccumulatorExtraData : public NiExtraData {
    NI_DECLARE_CLASS(AccumulatorExtraData);

public:
    // The order values the accumulator routes.
    enum Order : std::int32_t {
        kEarlyList2 = 1,
        kLateList = 2,
        kEarlyList1 = 3,
        kSingleSlotA = 4,
        kSingleSlotB = 5,
        kSingleSlotC = 6,
        kSingleSlotD = 7,
    };

    AccumulatorExtraData() = default;

    void SetOrder(std::int32_t order) { order_ = order; }
    std::int32_t GetOrder() const { return order_; }

    NiObject* MakeCopy(NiCopyContext& context) const override;
    void Describe(NiTextList& texts) const override;

private:
    std::int32_t order_ = 0;
};

// Status codes of the render side.
inline constexpr std::uint32_t kRenderOk = 0;
inline constexpr std::uint32_t kRenderOutOfMemory = 0x8007000E;
inline constexpr std::uint32_t kRenderInvalidArgument = 0x80070057;

// The node's first tag, created, named "AccumulatorExtraData" and attached
// when it has none; null when that fails.
AccumulatorExtraData* GetOrCreateAccumulatorExtraData(NiAVObject* node);
// Gives the node's tag the order: kRenderOk, kRenderInvalidArgument for a
// null node, kRenderOutOfMemory when no tag could be attached.
std::uint32_t SetAccumulatorOrder(NiAVObject* node, std::int32_t order);
// The first tag among the object's extra data, or null.
AccumulatorExtraData* FindAccumulatorExtraData(const NiAVObject* object);
