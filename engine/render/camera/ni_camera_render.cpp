// One frame of drawing through the camera.

#include "engine/render/accumulator/ni_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"

void NiCamera::Render()
{
    NiRenderer* pkRenderer = m_spRenderer;
    if (!pkRenderer) {
        return;
    }
    pkRenderer->SetCameraData(m_worldTranslate, m_kWorldDir, m_kWorldUp, m_kWorldRight, m_kViewFrustum, m_kPort);
    pkRenderer->BeginFrame();
    // A zero radius counts as an empty scene and skips the cull, but the overlays are still drawn.
    if (m_spScene && m_spScene->m_kWorldBound.m_fRadius != 0.0f) {
        // The counted reference keeps the accumulator alive while the renderer may have none set.
        ObjectRef<NiAccumulator> spHeld = pkRenderer->GetAccumulator();
        if (spHeld && !spHeld->BeginPass(this)) {
            // An accumulator that refuses the pass is taken off for this cull, so the EndPass
            // below is not called on it.
            pkRenderer->SetAccumulator(nullptr);
        }
        m_spScene->Cull(*this);
        if (NiAccumulator* pkAccumulator = pkRenderer->GetAccumulator()) {
            pkAccumulator->EndPass();
        }
        // Puts back the accumulator that was set before, refused or not.
        pkRenderer->SetAccumulator(spHeld);
    }
    // Comes after EndPass, so overlays land on top of the sorted geometry.
    DrawOverlays(pkRenderer);
    pkRenderer->EndFrame();
}

void NiCamera::DrawOverlays(NiRenderer* pkRenderer)
{
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (NiScreenPolygon* pkPolygon = m_kScreenPolygons.GetAt(i)) {
            pkPolygon->Draw(pkRenderer);
        }
    }
    for (uint32_t i = 0; i < m_kScreenTextures.GetSize(); ++i) {
        if (NiScreenTexture* pkTexture = m_kScreenTextures.GetAt(i)) {
            pkRenderer->DrawScreenTexture(pkTexture);
        }
    }
}
