#include <cstdlib>
#include <cstring>

#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "game/world/city/city_world.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kLODNodes = 99;
constexpr int kLODPrefix = 5;
constexpr float kDefaultSwitchDistance = 2048.0f;
constexpr float kFarDistance = 20000.0f;

// 2048, or the number after the first "=" of the node's string extra data;
// text without "=" keeps the default.
float SwitchDistanceOf(const NiAVObject& node) {
    const NiStringExtraData* extra = GetFirstStringExtraData(&node);
    const char* text = extra != nullptr ? extra->GetValue() : nullptr;
    const char* equals = text != nullptr ? std::strchr(text, '=') : nullptr;
    return equals != nullptr ? static_cast<float>(std::atof(equals + 1)) : kDefaultSwitchDistance;
}

bool NamesNear(const NiAVObject* child) {
    const char* name = child != nullptr ? child->GetName() : nullptr;
    return name != nullptr && strcasestr(name, "near") != nullptr;
}

void SetRanges(NiLODNode& lod, float distance) {
    auto* ranges = NiDynamicCast<NiRangeLODData>(lod.GetLODData());
    if (ranges == nullptr) {
        ranges = new NiRangeLODData();
        lod.SetLODData(ranges);
    }
    const bool nearFirst = NamesNear(lod.GetChildAt(0));
    ranges->SetRange(nearFirst ? 0 : 1, 0.0f, distance);
    ranges->SetRange(nearFirst ? 1 : 0, distance, kFarDistance);
    lod.SetUpdateOnlyActive(false);
}

}  // namespace

// Each "LOD01" to "LOD99" node of a tile (stopping at the first missing)
// whose first child is a level-of-detail node switches that node's two
// children at a distance: 2048 or the node's "name=distance" text, grown by
// the offset of the level node's bound centre from its position. The child
// named "...near..." is drawn up to that distance, the other beyond it.
void SetupTileLOD(NiNode* tileRoot) {
    for (int i = 1; i <= kLODNodes; ++i) {
        char name[8];
        FormatBounded(name, sizeof(name), "LOD%02d", i);
        NiAVObject* holder = FindObjectByPrefix(tileRoot, name, kLODPrefix);
        if (holder == nullptr) {
            return;
        }
        const auto* node = NiDynamicCast<NiNode>(holder);
        auto* lod = node != nullptr ? NiDynamicCast<NiLODNode>(node->GetChildAt(0)) : nullptr;
        if (lod == nullptr) {
            continue;
        }
        const float offset = (lod->m_kWorldBound.m_kCenter - lod->m_worldTranslate).Length();
        SetRanges(*lod, SwitchDistanceOf(*holder) + offset);
    }
}
