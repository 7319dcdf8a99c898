/*
 * Draws a screen-space scene through an orthographic camera whose scene root neither tests nor
 * writes depth. The constructor sets up that root and the frustum, then derives the world axes
 * from the rotation. Rendering swaps the camera's own accumulator into the renderer, culls the
 * scene into it, and puts the previous one back before the overlays are drawn.
 */
#include "engine/render/camera/ni_screen_space_camera.h"

#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/accumulator/ni_back_to_front_accumulator.h"
#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiScreenSpaceCamera, NiCamera)
NI_IMPLEMENT_CREATE(NiScreenSpaceCamera)

NiScreenSpaceCamera::NiScreenSpaceCamera() : m_spAccumulator(new NiBackToFrontAccumulator)
{
    NiNode* pkScene = new NiNode;
    NiZBufferProperty* pkDepth = new NiZBufferProperty;
    pkDepth->SetZBufferTest(false);
    pkDepth->SetZBufferWrite(false);
    pkDepth->m_eTest = NiZBufferProperty::TEST_LESSEQUAL;
    pkScene->AddProperty(pkDepth);
    pkScene->SetTranslation(0, 0, 1);
    pkScene->RunUpdate(0.0f, false);
    pkScene->RefreshPropertyState();
    SetScene(pkScene);
    NiViewVolume kFrustum = GetViewFrustum();
    kFrustum.m_bOrtho = true;
    SetViewFrustum(kFrustum);
    ComputeWorldTransform();
}

NiScreenSpaceCamera::~NiScreenSpaceCamera() = default;

// The base call comes first because it refreshes m_worldRotate, from which the axes are read. An
// unrotated camera gets right (1,0,0), up (0,-1,0) and direction (0,0,1); negating column 1 is
// what makes y grow down the screen.
void NiScreenSpaceCamera::ComputeWorldTransform()
{
    NiAVObject::ComputeWorldTransform();
    m_kWorldRight = m_worldRotate.GetColumn(0);
    m_kWorldUp = -m_worldRotate.GetColumn(1);
    m_kWorldDir = m_worldRotate.GetColumn(2);
    UpdateFrustumAndMatrix();
}

void NiScreenSpaceCamera::Render()
{
    NiRenderer* pkRenderer = GetRenderer();
    if (!pkRenderer) {
        return;
    }
    pkRenderer->BeginFrame();
    // The reference keeps the renderer's accumulator alive while this camera's own takes its
    // place.
    ObjectRef<NiAccumulator> spPrevious = pkRenderer->GetAccumulator();
    pkRenderer->SetAccumulator(m_spAccumulator);
    m_spAccumulator->BeginPass(this);
    NiAVObject* pkScene = GetScene();
    // A world bound of radius zero counts as an empty scene, so nothing is culled or drawn for it.
    if (pkScene && pkScene->m_kWorldBound.m_fRadius != 0.0f) {
        pkRenderer->SetCameraData(m_worldTranslate, m_kWorldDir, m_kWorldUp, m_kWorldRight, GetViewFrustum(),
                                  GetViewPort());
        pkScene->Cull(*this);
        m_spAccumulator->EndPass();
    }
    pkRenderer->SetAccumulator(spPrevious);
    DrawOverlays(pkRenderer);
    pkRenderer->EndFrame();
}

void NiScreenSpaceCamera::DropRendererData(NiRenderer* pkRenderer)
{
    NiCamera::DropRendererData(pkRenderer);
    if (GetScene()) {
        GetScene()->DropRendererData(pkRenderer);
    }
}

NiObject* NiScreenSpaceCamera::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiScreenSpaceCamera;
    CopyMembers(pkCopy, kContext);
    if (NiAVObject* pkScene = GetScene()) {
        // This replaces the default scene built by the copy's constructor; if there is no scene
        // here, the copy keeps that default.
        pkCopy->SetScene(static_cast<NiAVObject*>(pkScene->MakeCopy(kContext)));
    }
    return pkCopy;
}
