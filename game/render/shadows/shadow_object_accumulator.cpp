/*
 * Queues geometry while a camera walks the scene and draws nothing until the pass ends. EndPass
 * then takes one of three ways for each queued item: skip it when it blends or alpha-tests, let a
 * skinned shader draw it, or draw it plainly with the shared override properties swapped in.
 */
#include "game/render/shadows/shadow_object_accumulator.h"

#include <cstring>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/shader/ni_shader.h"

NI_IMPLEMENT_CLASS(ShadowObjectAccumulator, NiAccumulator)

namespace {

// The shader classes that draw a shadow form of their own.
constexpr const char* kSkinnedShaderClasses[] = {"BaseSkinningShader", "MaterialShader"};

bool CastsNoShadow(const NiGeometry* geometry) {
    const NiPropertySet* state = geometry->GetPropertyState();
    const auto* alpha = state != nullptr ? static_cast<const NiAlphaProperty*>(state->GetProperty(NiProperty::ALPHA))
                                         : nullptr;
    return alpha != nullptr && (alpha->GetAlphaBlending() || alpha->GetAlphaTesting());
}

}  // namespace

bool IsSkinnedShader(const NiShader* shader) {
    if (shader == nullptr) return false;
    // Climbs from the shader's own class record through its bases, so a class derived from a
    // listed one matches too.
    for (const NiClassInfo* record = shader->GetClassInfo(); record != nullptr; record = record->m_pkBase) {
        for (const char* name : kSkinnedShaderClasses) {
            if (std::strcmp(record->m_pcName, name) == 0) return true;
        }
    }
    return false;
}

bool ShadowObjectAccumulator::Collect(NiGeometry* geometry) {
    casters_.push_back(geometry);
    return true;
}

void ShadowObjectAccumulator::EndPass() {
    NiRenderer* renderer = m_pkCamera != nullptr ? m_pkCamera->GetRenderer() : nullptr;
    for (NiGeometry* geometry : casters_) {
        // Without a camera or renderer nothing is drawn, yet the queue is still emptied below.
        if (renderer == nullptr || CastsNoShadow(geometry)) continue;
        if (IsSkinnedShader(geometry->GetShader())) {
            geometry->DrawNow(renderer);
            continue;
        }
        // The same swap runs before and after the draw, so the second call gives the geometry its
        // own properties back; both must stay paired.
        SwapOverrideProperties(geometry, overrides_);
        DrawWithoutEffectsAndShader(geometry, renderer);
        SwapOverrideProperties(geometry, overrides_);
    }
    casters_.clear();
    NiAccumulator::EndPass();
}

NiObject* ShadowObjectAccumulator::MakeCopy(NiCopyContext& context) const {
    auto* copy = new ShadowObjectAccumulator;
    CopyInto(copy, context);
    return copy;
}
