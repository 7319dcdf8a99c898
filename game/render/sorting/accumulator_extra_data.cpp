/*
 * Attaches a draw order to scene objects as extra data, so that it travels with the object and can
 * be found again by type. Setting an order reuses the first tag found and creates one only when
 * there is none, so repeated calls change the same tag.
 */
#include "game/render/sorting/accumulator_extra_data.h"

#include <new>

#include "engine/core/object/ni_describe.h"
#include "engine/core/scene/ni_av_object.h"

NI_IMPLEMENT_CLASS(AccumulatorExtraData, NiExtraData)

NiObject* AccumulatorExtraData::MakeCopy(NiCopyContext& context) const {
    auto* copy = new AccumulatorExtraData;
    CopyInto(copy, context);
    copy->order_ = order_;
    return copy;
}

void AccumulatorExtraData::Describe(NiTextList& texts) const {
    NiExtraData::Describe(texts);
    texts.Add(NiDescribeHeader("AccumulatorExtraData"));
    texts.Add(NiDescribeInt("order", order_));
}

// Searches only the object's own extra data, not its parents' or children's, and the object must
// not be null.
AccumulatorExtraData* FindAccumulatorExtraData(const NiAVObject* object) {
    for (std::uint32_t i = 0; i < object->GetExtraDataCount(); ++i) {
        if (auto* tag = NiDynamicCast<AccumulatorExtraData>(object->GetExtraDataAt(i))) return tag;
    }
    return nullptr;
}

AccumulatorExtraData* GetOrCreateAccumulatorExtraData(NiAVObject* node) {
    if (node == nullptr) return nullptr;
    if (AccumulatorExtraData* tag = FindAccumulatorExtraData(node)) return tag;
    // The local reference frees the new tag if attaching fails; once attached, the node keeps it
    // alive for the returned raw pointer.
    ObjectRef<AccumulatorExtraData> tag = new (std::nothrow) AccumulatorExtraData;
    if (!tag) return nullptr;
    if (!node->AddExtraDataNamed("AccumulatorExtraData", tag)) return nullptr;
    return tag;
}

std::uint32_t SetAccumulatorOrder(NiAVObject* node, std::int32_t order) {
    if (node == nullptr) return kRenderInvalidArgument;
    AccumulatorExtraData* tag = GetOrCreateAccumulatorExtraData(node);
    if (tag == nullptr) return kRenderOutOfMemory;
    tag->SetOrder(order);
    return kRenderOk;
}
