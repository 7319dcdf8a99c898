#pragma once

#include <cstdint>
#include <vector>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"

// A ray picker over a list of target roots: one ray into each target in
// turn, all hits gathered into the base's results ordered by distance.
class MultiRootPicker : public NiRayPicker {
public:
    MultiRootPicker();
    ~MultiRootPicker() override;

    // Filled by the owner; empty slots are allowed.
    std::vector<ObjectRef<NiNode>> m_kTargets;
    // The indices of the targets the last pick hit, in target order.
    std::vector<std::uint32_t> m_kHitTargets;
    // Milliseconds the last pick took.
    std::uint32_t m_uiLastPickTime = 0;

    // The number of targets hit; origin and direction in scene coordinates.
    // Without any target the previous results stay.
    std::int32_t Pick(const NiVec3& origin, const NiVec3& direction);
};

// The nearest result of the picker's last pick (results are ordered by
// distance), or null.
const NiRayPickResult* NearestPickResult(const NiRayPicker& picker);
