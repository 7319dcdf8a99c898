/*
 * Lends a geometry other properties for the length of a draw, and draws it with effects and shader
 * detached. Callers put the draw between two swaps that use the same list.
 */
#include "game/render/sorting/override_properties.h"

#include <cstdint>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_shader.h"

// The list is the only storage for the displaced properties, so it must stay unchanged between the
// two calls and hold at most one entry per type; null entries are skipped.
void SwapOverrideProperties(NiGeometry* geometry, OverrideProperties& overrides) {
    NiPropertySet* state = geometry->GetPropertyState();
    if (state == nullptr) return;
    for (ObjectRef<NiProperty>& entry : overrides) {
        if (!entry) continue;
        const std::uint32_t type = entry->Type();
        // An empty slot stands for the engine's default of its type.
        ObjectRef<NiProperty> own = state->GetProperty(type);
        if (!own) own = NiPropertySet::GetDefault(type);
        state->SetProperty(entry);
        entry = own;
    }
}

void DrawWithoutEffectsAndShader(NiGeometry* geometry, NiRenderer* renderer) {
    ObjectRef<NiEffectSet> effects = geometry->GetEffectState();
    ObjectRef<NiShader> shader = geometry->GetShader();
    geometry->PushEffectState(nullptr);
    geometry->SetShader(nullptr);
    geometry->DrawNow(renderer);
    geometry->SetShader(shader);
    geometry->PushEffectState(effects);
}
