/*
 * Rewrites the vertex colours of a water surface in place from the session's under-water flag, so
 * it has to be called again when that flag changes.
 */
#include "game/world/dungeon/water_plane_alpha.h"

#include <cstdint>

#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/state/player/player_session.h"

namespace {

// The geometry data's dirty bit for changed vertex colours.
constexpr std::uint16_t kColoursChanged = 0x0004;

}  // namespace

void SetWaterPlaneAlpha(NiTriShape* surface) {
    NiGeometryData* data = surface->GetModelData();
    if (data == nullptr || data->GetColors() == nullptr) return;
    // Without a motion record the view counts as above water.
    const bool underWater = Session().records.motion != nullptr && Session().records.motion->underWater != 0;
    const float alpha = underWater ? 0.5f : 0.85f;
    for (std::uint16_t i = 0; i < data->GetVertexCount(); ++i) data->GetColors()[i] = NiRGBA{1.0f, 1.0f, 1.0f, alpha};
    // The bit is added with OR so that other pending changes stay marked.
    data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | kColoursChanged));
}
