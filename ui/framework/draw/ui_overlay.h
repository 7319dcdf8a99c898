#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_occlusion.h"
#include "ui/framework/draw/screen_quad_batch.h"
#include "ui/framework/draw/screen_quad_cover.h"
#include "ui/framework/draw/screen_quad_trim.h"
#include "ui/framework/draw/texture_survey.h"
#include "platform/d3d9/d3d9_types.h"

class NiCamera;
class NiRenderer;

// Brackets the interface's 2-D drawing: between BeginDraw and EndDraw vertex
// positions are screen pixels, origin at the top left, y downwards.
class UIOverlay {
public:
    // An overlay on the renderer of the camera; recomputes the shared
    // matrices from the renderer's current size. None without a renderer.
    static UIOverlay* Create(NiCamera* pkCamera);
    static void Destroy(UIOverlay* pkOverlay);

    void BeginDraw();
    // Draws what the quad batch holds first.
    void EndDraw();

    // While measuring nothing is drawn: each set of screen quads notes in
    // the quad cover, in the occlusion's current layer, its extent and its
    // opaque quads.
    void SetMeasuring(bool bMeasuring) { m_bMeasuring = bMeasuring; }
    bool IsMeasuring() const { return m_bMeasuring; }
    ScreenOcclusion& GetOcclusion() { return m_kOcclusion; }
    ScreenQuadCover& GetQuadCover() { return m_kQuadCover; }
    TextureSurvey& GetTextureSurvey() { return m_kTextureSurvey; }

    // Sets of screen quads the measuring pass saw this frame are gathered in
    // the batch and drawn by state; anything drawn past it (a scene, a set
    // the pass did not see, a change of render target) flushes it first.
    ScreenQuadBatch& GetQuadBatch() { return m_kQuadBatch; }
    // Cuts what opaque quads drawn later hide out of the sets the batch takes.
    ScreenQuadTrim& GetQuadTrim() { return m_kQuadTrim; }
    bool BatchesDraw(const ScreenQuadPlace& kPlace) const
    {
        return m_bBatching && !m_bMeasuring && m_kQuadCover.IsMeasured(kPlace);
    }
    void FlushQuads();
    // Without batching every set draws at once, as it comes.
    void SetBatching(bool bBatching);

    NiRenderer* GetRenderer() const { return m_spRenderer; }
    NiCamera* GetCamera() const { return m_spCamera; }

    // Shared by every overlay.
    static const D3DMATRIX& ScreenMatrix();
    static const D3DMATRIX& ProjectionMatrix();
    static const D3DMATRIX& WorldMatrix();
    static void ComputeMatrices(unsigned uiWidth, unsigned uiHeight);

private:
    explicit UIOverlay(NiRenderer* pkRenderer);
    ~UIOverlay();

    ObjectRef<NiRenderer> m_spRenderer;
    ObjectRef<NiCamera> m_spCamera;
    ScreenOcclusion m_kOcclusion;
    ScreenQuadCover m_kQuadCover;
    TextureSurvey m_kTextureSurvey;
    ScreenQuadBatch m_kQuadBatch;
    ScreenQuadTrim m_kQuadTrim;
    bool m_bMeasuring = false;
    bool m_bBatching = true;
};
