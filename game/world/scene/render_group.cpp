/*
 * Passes a draw-order group down a tree and writes it into the geometry data, not the scene
 * objects. One process-wide switch is checked once at the root, so switching it off stops new
 * assignments but leaves groups already set.
 */
#include "game/world/scene/render_group.h"

#include <cstdint>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_particles.h"

namespace {

bool& Enabled() {
    static bool enabled = true;
    return enabled;
}

// The data's flag word read as a signed guard: every value from -28672 up
// is data that is not volatile.
constexpr std::int16_t kLowestGroupedGuard = -28672;

// The sign reading refuses flag words 0x8000 to 0x8FFF: 0x8001 is -32767 and fails, 0x9000 is
// exactly -28672 and passes, and words without the top bit are positive and pass.
bool TakesGroup(const NiGeometryData& data) {
    return static_cast<std::int16_t>(data.GetDirtyFlags()) >= kLowestGroupedGuard;
}

void SetGroup(NiAVObject* object, int group) {
    if (object == nullptr) {
        return;
    }
    if (auto* geometry = NiDynamicCast<NiGeometry>(object)) {
        NiGeometryData* data = geometry->GetModelData();
        if (NiDynamicCast<NiParticles>(object) == nullptr && data != nullptr && TakesGroup(*data)) {
            data->SetRenderGroup(group);
        }
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            SetGroup(node->GetChildAt(i), group);
        }
    }
}

}  // namespace

void SetRenderGroupRecursive(NiAVObject* pkTree, int iGroup) {
    if (Enabled()) {
        SetGroup(pkTree, iGroup);
    }
}

bool RenderGroupsEnabled() { return Enabled(); }

void SetRenderGroupsEnabled(bool bEnabled) { Enabled() = bEnabled; }
