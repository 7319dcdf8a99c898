// Releasing the renderer-side data of a scene graph.

#include "engine/core/light/ni_dynamic_effect.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/renderer/ni_renderer.h"

// Purges only the first material on the object itself. The cast relies on the type number that
// FindProperty matched.
void NiAVObject::DropRendererData(NiRenderer* pkRenderer)
{
    if (!pkRenderer) {
        return;
    }
    if (auto* pkMaterial = static_cast<NiMaterialProperty*>(FindProperty(NiProperty::MATERIAL))) {
        pkRenderer->PurgeMaterial(pkMaterial);
    }
}

void NiNode::DropRendererData(NiRenderer* pkRenderer)
{
    NiAVObject::DropRendererData(pkRenderer);
    // The base call returns from itself alone on null, so the test is needed again before the
    // effects and children are reached.
    if (!pkRenderer) {
        return;
    }
    for (NiDynamicEffect* pkEffect : m_kEffects) {
        pkRenderer->PurgeEffect(pkEffect);
    }
    // Child slots can be empty, hence the null check on each.
    for (uint32_t i = 0; i < GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = GetChildAt(i)) {
            pkChild->DropRendererData(pkRenderer);
        }
    }
}
