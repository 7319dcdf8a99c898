#pragma once

#include "engine/render/renderer/ni_renderer.h"

// The Direct3D 9 renderer.
class NiDX9Renderer : public NiRenderer {
    NI_DECLARE_CLASS(NiDX9Renderer);

public:
    NiDX9Renderer() = default;
    ~NiDX9Renderer() override = default;

    void PurgeMaterial(NiMaterialProperty* pkMaterial) override;
    void PurgeEffect(NiDynamicEffect* pkEffect) override;
};
