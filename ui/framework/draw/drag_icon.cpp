/*
 * Paints one icon and its label into a picture in memory and shows that picture through a texture
 * on a single screen quad. A new icon or label sets m_bRedraw and goes straight to Update, which
 * repaints the picture before it steps the blink timer. Tint, brightness and alpha live in the
 * quad's colour, so dimming and blinking need no repaint. m_iAlpha, a percentage of 0 or 100,
 * records whether the picture is shown, and the colour and blink code both read it.
 */
#include "ui/framework/draw/drag_icon.h"

#include "platform/system/clock.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/text/font_width_table.h"

namespace {

constexpr int kBigSize = 32;
constexpr int kSmallSize = 16;
constexpr int kRgbaLayout = 1;
constexpr int kShown = 100;
// The label: font 9, centred on x 16 while it is narrower than 30 pixels,
// else from x 2, at most 28 pixels wide, at y 13.
constexpr int kLabelFont = 9;
// The centred and the left-aligned case meet without a jump: a half width of 14 gives x 16 - 14 =
// 2, and from 15 on x is fixed at 2.
constexpr int kLabelCentre = 16;
constexpr int kLabelHalfLimit = 15;
constexpr int kLabelLeft = 2;
constexpr int kLabelWidth = 28;
constexpr int kLabelTop = 13;

}  // namespace

DragIcon::DragIcon(FontWidthTable* pkFonts, const IconTable* pkIcons, bool bBig)
    : m_pkFonts(pkFonts), m_pkIcons(pkIcons), m_bBig(bBig), m_iSize(bBig ? kBigSize : kSmallSize)
{
    const auto uiSide = static_cast<uint32_t>(m_iSize);
    m_spPicture = new UIImageElement(kRgbaLayout, uiSide, uiSide);
    m_spTexture = UITexture::CreateFromPixels(m_spPicture->GetPixels());
    m_spImage = new ScreenImage(UIScreenRect{0, 0, kBigSize, kBigSize}, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f},
                                m_spTexture.Get());
    // Constructed with no icon, so this hides the picture.
    m_iIconId = -2;
    SetIcon(-1, 255.0f, 255.0f, 255.0f);
}

DragIcon::~DragIcon() = default;

// Keeps m_iAlpha in step with the quad, because ApplyBrightness and Redraw rebuild the quad's
// alpha from it.
void DragIcon::Show(bool bShown)
{
    m_iAlpha = bShown ? kShown : 0;
    m_spImage->SetAlpha(bShown ? 1.0f : 0.0f);
}

void DragIcon::SetIcon(int iId, float fRed, float fGreen, float fBlue)
{
    m_afTint[0] = fRed;
    m_afTint[1] = fGreen;
    m_afTint[2] = fBlue;
    // The same id again keeps label, blink and visibility and changes only the tint; a different
    // id, or -1, drops the old icon's label and blink.
    if (iId == -1 || iId != m_iIconId) {
        Show(iId != -1);
        m_kLabel.clear();
        m_kBlink.Stop();
    }
    m_iIconId = iId;
    m_bRedraw = true;
    Update();
}

void DragIcon::SetPosition(int iX, int iY)
{
    // The rectangle is given as top, left, bottom, right, so y comes before x.
    m_spImage->GetQuad()->SetQuadRect(0, UIScreenRect{iY, iX, iY + m_iSize, iX + m_iSize});
    m_iX = iX;
    m_iY = iY;
}

void DragIcon::SetLabel(const char* pcText, uint16_t usColor)
{
    m_usLabelColor = usColor;
    // Null counts as no label, and longer text is cut to kLabelCapacity characters.
    m_kLabel.assign(pcText ? pcText : "");
    if (m_kLabel.size() > kLabelCapacity)
        m_kLabel.resize(kLabelCapacity);
    m_bRedraw = true;
    Update();
}

void DragIcon::SetFlash(int iMode, int iMilliseconds)
{
    if (iMilliseconds != 0) {
        // Show comes first, since ApplyBrightness takes the alpha from m_iAlpha.
        Show(true);
        if (iMode == BlinkTimer::MODE_PULSE)
            ApplyBrightness(BlinkTimer::kDim);
        m_kBlink.Start(iMode, iMilliseconds, GetTickCount());
        return;
    }
    // A flash can be stopped in its hidden phase, so an existing icon is made visible again.
    if (m_iIconId != -1)
        Show(true);
    ApplyBrightness(1.0f);
    m_kBlink.Stop();
}

void DragIcon::Dim()
{
    // A running blink drives the brightness itself, so the request is dropped and m_bDimmed keeps
    // its value.
    if (m_kBlink.remaining != 0)
        return;
    ApplyBrightness(kDimmed);
    m_bDimmed = true;
}

void DragIcon::Undim()
{
    if (m_kBlink.remaining != 0)
        return;
    ApplyBrightness(1.0f);
    m_bDimmed = false;
}

void DragIcon::ApplyBrightness(float fBrightness)
{
    m_fBrightness = fBrightness;
    m_spImage->SetColor(fBrightness * m_afTint[0] / 255.0f, fBrightness * m_afTint[1] / 255.0f,
                        fBrightness * m_afTint[2] / 255.0f, static_cast<float>(m_iAlpha) * 0.01f);
}

void DragIcon::Redraw()
{
    m_spPicture->ClearRect(0, 0, 0, 0);
    if (m_iIconId != -1 && m_pkIcons)
        m_pkIcons->DrawIcon(*m_spPicture, m_iIconId, m_bBig);
    if (!m_kLabel.empty() && m_pkFonts)
        DrawLabel();
    // The label and icon were painted into the picture's pixels; the texture has to be told before
    // they can show.
    if (m_spTexture)
        m_spTexture->MarkPixelsChanged();
    m_spImage->SetColor(m_afTint[0] / 255.0f, m_afTint[1] / 255.0f, m_afTint[2] / 255.0f,
                        static_cast<float>(m_iAlpha) * 0.01f);
    m_bRedraw = false;
}

void DragIcon::DrawLabel()
{
    // A text 20 wide has half 10 and starts at x 6; one 40 wide starts at x 2 and is fitted to 28.
    const int iHalf = FontWidthTable::MeasureText(kLabelFont, *m_pkFonts, m_kLabel.c_str()) / 2;
    const int iX = iHalf < kLabelHalfLimit ? kLabelCentre - iHalf : kLabelLeft;
    const char* pcFitted = FontWidthTable::FitText(m_kLabel.c_str(), *m_pkFonts, kLabelFont, kLabelWidth, false);
    FontWidthTable::DrawText(*m_pkFonts, kLabelFont, iX, kLabelTop, m_usLabelColor, pcFitted, m_spPicture);
}

void DragIcon::Update()
{
    // Redraw sets the quad to the full tint, so the blink step follows it and can set its own
    // brightness in the same call.
    if (m_bRedraw)
        Redraw();
    if (m_kBlink.IsRunning())
        StepBlink(GetTickCount());
}

void DragIcon::StepBlink(uint32_t uiNow)
{
    const BlinkTimer::Step kStep = m_kBlink.Advance(uiNow);
    if (kStep.setBrightness)
        ApplyBrightness(kStep.brightness);
    // Visibility values other than 0 and 1 leave the picture as it is, and the alpha test skips
    // changes already in effect.
    if (kStep.visibility == 1 && m_iAlpha == 0)
        Show(true);
    else if (kStep.visibility == 0 && m_iAlpha != 0)
        Show(false);
}

void DragIcon::Draw(UIOverlay* pkOverlay) { m_spImage->Draw(pkOverlay); }
