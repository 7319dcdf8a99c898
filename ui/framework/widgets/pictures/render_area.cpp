/*
 * Shows a 3D scene inside a control, in one of two ways. In texture mode the camera renders into
 * an owned texture, which is then drawn as an image; in screen mode it renders straight to the
 * screen through a viewport placed over the control. The constructor sets up the camera before it
 * picks the mode, because texture mode renders at once. Draw repeats the render unless updating is
 * manual, and moves or resizes go through Place, which adjusts the image or the viewport.
 */
#include "ui/framework/widgets/pictures/render_area.h"

#include "engine/core/math/ni_view_volume.h"
#include "engine/core/math/ni_xform.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/render/setup/render_texture.h"
#include "game/render/shaders/shader_pass_mode.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_overlay.h"

namespace {

// The renderer's clear flags.
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearDepth = 4;

}  // namespace

RenderArea::RenderArea(UIPoint kPosition, int iControlId, uint32_t uiAlignment, UISize kSize, UIWindowBase* pkWindow,
                       int iUseRenderToTexture, int iUpdateManually, const NiRGBA& kBackground, UISize kResolution)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, pkWindow),
      m_iUpdateManually(iUpdateManually),
      m_kBackground(kBackground),
      m_kResolution(kResolution)
{
    m_spCamera = new NiCamera();
    if (m_spCamera) {
        // The camera sits at the origin and looks along +X. SetupCamera then gets a = (0, -1, 0)
        // and b = (0, 0, -1), so b equals the third argument.
        SetupCamera(NiVec3(1.0f, 0.0f, 0.0f), NiVec3(0.0f, 0.0f, 0.0f), NiVec3(0.0f, 0.0f, -1.0f));
        SetFrustum(0.6f, 1.0f, 1000.0f);
        m_spCamera->SetScene(nullptr);
        m_spCamera->SetRenderer(NiRenderer::GetRenderer());
    }
    SetMode(iUseRenderToTexture);
}

RenderArea::~RenderArea() = default;

// Builds three perpendicular unit axes and uses them as the columns of the rotation. kSecond must
// not be parallel to kDirection, or the cross product is zero and gives no axis.
void RenderArea::SetupCamera(const NiVec3& kDirection, const NiVec3& kPosition, const NiVec3& kSecond)
{
    NiVec3 d = kDirection;
    d.Unitize();
    NiVec3 a = kSecond.Cross(d);
    a.Unitize();
    // Needs no Unitize: d and a are already perpendicular unit vectors.
    const NiVec3 b = d.Cross(a);
    NiXform kXform = m_spCamera->GetLocalTransform();
    kXform.m_kRotate.SetColumns(a, b, d);
    kXform.m_kTranslate = kPosition;
    m_spCamera->SetLocalTransform(kXform);
    m_spCamera->RunUpdate(0.0f, true);
}

void RenderArea::SetFrustum(float fWidth, float fNear, float fFar)
{
    m_fFrustumWidth = fWidth;
    m_fNear = fNear;
    m_fFar = fFar;
    const float fHalf = fWidth * 0.5f;
    // A control without height keeps a square frustum.
    const float fAspect = GetHeight() != 0 ? static_cast<float>(GetWidth()) / static_cast<float>(GetHeight()) : 1.0f;
    // A width of 0.6 on a control of 200 by 100 gives half widths of 0.3 and 0.15. The test keeps
    // a control of zero width from dividing by zero.
    const float fVertical = fAspect != 0.0f ? fHalf / fAspect : fHalf;
    m_spCamera->SetViewFrustum(NiViewVolume(-fHalf, fHalf, fVertical, -fVertical, fNear, fFar, false));
}

// A mode other than these two is just stored, and Draw then shows nothing.
void RenderArea::SetMode(int iMode)
{
    m_iMode = iMode;
    if (iMode == MODE_TEXTURE) {
        if (!m_spImage)
            CreateTarget();
        // Renders right away, so the texture has content before the first Draw even when updating
        // is manual.
        RenderToTexture();
    } else if (iMode == MODE_SCREEN) {
        // Nothing is kept between frames in screen mode, so manual updating does not apply.
        m_iUpdateManually = 0;
    }
}

void RenderArea::CreateTarget()
{
    if (m_spImage) {
        m_spTarget = nullptr;
        m_spImage = nullptr;
    }
    NiTexturePrefs kPrefs;
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_TRUECOLOR32;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_SMOOTH;
    m_spTarget = NiRenderedTexture::Create(static_cast<uint32_t>(m_kResolution.width),
                                           static_cast<uint32_t>(m_kResolution.height), NiRenderer::GetRenderer(),
                                           kPrefs);
    // Without a target (a resolution that is not a power of two, or no
    // renderer) the area shows nothing.
    if (!m_spTarget)
        return;
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    // The image shows the whole texture, stretched to the control; the texture's resolution is
    // independent of the control's size.
    m_spImage = new ScreenImage(UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()},
                                UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, static_cast<NiTexture*>(m_spTarget.Get()));
}

void RenderArea::RenderToTexture()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !m_spTarget || !m_spCamera)
        return;
    // The target is switched before the clear, so the clear hits the texture and not the screen,
    // and it is reset after the render.
    SetRenderTexture(pkRenderer, m_spTarget);
    pkRenderer->SetBackgroundColor(m_kBackground.r, m_kBackground.g, m_kBackground.b, m_kBackground.a);
    m_spCamera->ClearViewport(kClearColor | kClearDepth);
    m_spCamera->RunUpdate(0.0f, true);
    m_spCamera->Render();
    pkRenderer->PresentFrame();
    SetRenderTexture(pkRenderer, nullptr);
    // Counts completed renders only; the early return above skips it.
    ++m_iRenderCount;
}

void RenderArea::Draw(UIOverlay* pkOverlay)
{
    if (pkOverlay && pkOverlay->IsMeasuring()) {
        // The scene drawn here has no known extent.
        pkOverlay->GetOcclusion().NoteUnbounded();
        return;
    }
    if (m_iMode == MODE_TEXTURE) {
        if (!m_spImage)
            return;
        // With manual updating the image repeats the last render.
        if (!m_iUpdateManually) {
            // The quads gathered so far are drawn before the target changes.
            if (pkOverlay)
                pkOverlay->FlushQuads();
            RenderToTexture();
        }
        m_spImage->Draw(pkOverlay);
        return;
    }
    if (m_iMode != MODE_SCREEN || !m_spCamera || !pkOverlay)
        return;
    // The overlay's own drawing has to end before the camera renders and is resumed by BeginDraw
    // below; no return may come between the two.
    pkOverlay->EndDraw();
    NiRenderer* pkRenderer = pkOverlay->GetRenderer();
    m_spCamera->SetRenderer(pkRenderer);
    ShaderPassMode = kPassMode;
    if (pkRenderer)
        pkRenderer->SetBackgroundColor(m_kBackground.r, m_kBackground.g, m_kBackground.b, m_kBackground.a);
    // Only depth is cleared, so what has been drawn on screen so far stays visible behind the
    // scene.
    m_spCamera->ClearViewport(kClearDepth);
    m_spCamera->RunUpdate(0.0f, true);
    m_spCamera->Render();
    ++m_iRenderCount;
    // Set again, so the overlay goes on in this mode whatever the render left behind.
    ShaderPassMode = kPassMode;
    // Drops the scene's depth values, which could otherwise hide what is drawn later.
    m_spCamera->ClearViewport(kClearDepth);
    pkOverlay->BeginDraw();
}

void RenderArea::Place(UIPoint kOrigin, UIPoint kPosition, UISize kSize)
{
    const UIPoint kTopLeft = kOrigin + kPosition;
    if (m_iMode == MODE_TEXTURE) {
        // Only the quad moves or stretches; the texture is not created anew.
        if (m_spImage)
            m_spImage->GetQuad()->SetQuadRect(0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + kSize.height,
                                                              kTopLeft.x + kSize.width});
        return;
    }
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (m_iMode != MODE_SCREEN || !m_spCamera || !pkRenderer)
        return;
    const float fW = static_cast<float>(pkRenderer->GetTargetWidth());
    const float fH = static_cast<float>(pkRenderer->GetTargetHeight());
    // Guards the divisions below.
    if (fW <= 0.0f || fH <= 0.0f)
        return;
    NiPortRect kPort;
    // The viewport is given in fractions of the target: on one 800 wide, x 200 with width 400
    // gives 0.25 to 0.75.
    kPort.m_left = static_cast<float>(kTopLeft.x) / fW;
    kPort.m_right = static_cast<float>(kTopLeft.x + kSize.width) / fW;
    // The vertical axis points up in the viewport and down in the interface, hence the flip: on a
    // target 600 high, y 150 with height 300 gives top 0.75 and bottom 0.25.
    kPort.m_top = 1.0f - static_cast<float>(kTopLeft.y) / fH;
    kPort.m_bottom = 1.0f - static_cast<float>(kTopLeft.y + kSize.height) / fH;
    m_spCamera->SetViewPort(kPort);
}

// Each of these three passes its argument for the value that changes and takes the other two from
// the control.
void RenderArea::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin, GetPosition(), GetSize()); }

void RenderArea::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin(), kPosition, GetSize()); }

void RenderArea::ApplySize(UISize kSize) { Place(GetScreenOrigin(), GetPosition(), kSize); }
