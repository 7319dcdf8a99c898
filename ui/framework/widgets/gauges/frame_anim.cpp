/*
 * Shows one frame of a sheet whose frames lie in rows, by moving the quad's texture window to the
 * cell of the current frame. The constructor works out how many frames fit in a row, and ShowFrame
 * turns the frame number into a pixel offset from that.
 */
#include "ui/framework/widgets/gauges/frame_anim.h"

#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/widgets/button.h"

FrameAnim::FrameAnim(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment, UITexture* pkTexture,
                     int iMaxFrames, UIPoint kFrameSize)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr),
      m_iLastFrame(iMaxFrames - 1),
      m_kFrameSize(kFrameSize),
      m_spTexture(pkTexture)
{
    // The count is set only when at least one whole frame fits across the texture, so this
    // division cannot yield 0, by which ShowFrame would then divide.
    if (pkTexture && kFrameSize.x > 0 && static_cast<int>(pkTexture->GetWidth()) >= kFrameSize.x)
        m_iFramesPerRow = static_cast<int>(pkTexture->GetWidth()) / kFrameSize.x;
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + kSize.height,
                                             kPosition.x + kSize.width},
                                UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, pkTexture);
    ShowFrame();
}

FrameAnim::~FrameAnim() = default;

void FrameAnim::ShowFrame()
{
    // With 4 frames of 32 by 32 in a row, frame 6 is column 2 of row 1, at offset 64, 32.
    m_kSourceOffset = UIPoint{(m_iFrame % m_iFramesPerRow) * m_kFrameSize.x, (m_iFrame / m_iFramesPerRow) * m_kFrameSize.y};
    if (m_spTexture)
        m_spImage->GetQuad()->SetQuadTextureRect(0, StateTextureRect(m_spTexture, m_kSourceOffset, m_kFrameSize));
}

void FrameAnim::SetColor(const NiRGBA& kColor)
{
    // Setting the colour last set here again does nothing, so repeated calls leave the image
    // untouched.
    if (kColor.r == m_kColor.r && kColor.g == m_kColor.g && kColor.b == m_kColor.b && kColor.a == m_kColor.a)
        return;
    m_kColor = kColor;
    m_spImage->SetColor(kColor.r, kColor.g, kColor.b, kColor.a);
}

void FrameAnim::Draw(UIOverlay* pkOverlay) { m_spImage->Draw(pkOverlay); }

void FrameAnim::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void FrameAnim::Place(UIPoint kTopLeft)
{
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
}

void FrameAnim::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition()); }

void FrameAnim::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition); }
