/*
 * Shows one picture from the icon sheets by copying it into pixels owned by this icon, which its
 * texture then displays. SetIcon does the copying, while Update feeds it from the bound numbers
 * and steps the blink timer. Brightness and alpha are applied to the screen image, not to the
 * pixels, so dimming or flashing needs no new copy. The Apply methods keep the image and the
 * optional label aligned when the control moves or resizes.
 */
#include "ui/framework/widgets/icons/icon.h"

#include "platform/system/clock.h"
#include "ui/framework/core/ui_color.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

constexpr int kLabelCapacity = 128;
constexpr uint32_t kSmallIcon = 16;
constexpr uint32_t kBigIcon = 32;
constexpr int kRgbaLayout = 1;

NiRGBA ToColor(const TemplateColor& c) { return NiRGBA{c.r, c.g, c.b, c.a}; }

}  // namespace

Icon::Icon(UIPoint kPosition, const IconTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
           uint32_t uiAlignment, int iIconId, const char* pcLabel, int iClickEvent, const IconBindings& kBindings,
           bool bShowLabel, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, kTemplate.size.x, kTemplate.size.y, uiAlignment, pkWindow),
      m_kBindings(kBindings),
      m_bShowLabel(bShowLabel)
{
    // Any nonzero iconSize selects the 32-pixel picture; SetIcon later tells the two sizes apart
    // by the picture's width.
    const uint32_t uiSide = kTemplate.iconSize != 0 ? kBigIcon : kSmallIcon;
    m_spPicture = new UIImageElement(kRgbaLayout, uiSide, uiSide);
    // The texture is made from the picture's own pixels, so SetIcon can draw into the picture and
    // just mark the texture changed.
    m_spTexture = UITexture::CreateFromPixels(m_spPicture->GetPixels());
    // Screen rectangles run top, left, bottom, right: a 32 by 32 icon at x 10, y 20 gives {20, 10,
    // 52, 42}.
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + GetHeight(),
                                             kPosition.x + GetWidth()},
                                UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f}, m_spTexture.Get());
    // An unknown font leaves the icon without a label, which is why each later use of m_spLabel
    // tests it.
    if (UIFont* pkFont = kFactory.Templates().FindFont(kTemplate.fontName.c_str()))
        m_spLabel = std::make_unique<Label>(UIPoint{0, 0}, iControlId, GetWidth(), GetHeight(), pkFont,
                                            ToColor(kTemplate.fontColor), pcLabel, kLabelCapacity, false, true,
                                            kBindings.label, nullptr,
                                            UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY, pkWindow);
    if (iClickEvent > 0)
        SetClickEvent(iClickEvent);
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
    // Comes last because it draws into the picture and marks the texture, which must both exist.
    SetIcon(iIconId);
}

Icon::~Icon() = default;

void Icon::SetIcon(int iId)
{
    if (iId == m_iIconId)
        return;
    m_iIconId = iId;
    // The old pixels stay in the texture; Draw skips the icon while the id is -1.
    if (iId == -1)
        return;
    if (const IconTable* pkTable = IconTable::Current())
        pkTable->DrawIcon(*m_spPicture, iId, m_spPicture->GetWidth() == kBigIcon);
    ++m_iCopies;
    if (m_spTexture)
        m_spTexture->MarkPixelsChanged();
}

// SetIcon ignores an unchanged id, so a detour through the next id forces the copy: 7 becomes 8,
// then 7 again. With -1 it ends at -1 and still shows nothing.
void Icon::Refresh()
{
    const int iId = m_iIconId;
    SetIcon(iId + 1);
    SetIcon(iId);
}

void Icon::SetBrightness(float fBrightness)
{
    m_fBrightness = fBrightness;
    // Equal red, green and blue dim without tinting; the current alpha is passed along so that a
    // faded icon stays faded.
    m_spImage->SetColor(fBrightness, fBrightness, fBrightness, GetAlpha());
}

void Icon::SetLabelColor(int iPaletteIndex)
{
    m_iLabelColorIndex = iPaletteIndex;
    if (m_spLabel)
        m_spLabel->SetColor(UIColor::FromPaletteIndex(iPaletteIndex));
}

void Icon::SetLabelText(const char* pcText)
{
    if (m_spLabel)
        m_spLabel->SetText(-1, pcText);
}

const char* Icon::GetLabelText() const { return m_spLabel ? m_spLabel->GetNarrowText().c_str() : nullptr; }

void Icon::Update()
{
    if (m_kBindings.icon && m_kBindings.icon->changed) {
        const float fValue = m_kBindings.icon->value;
        // The 0.05 keeps truncation from losing one when a float falls just short of a whole
        // number: 6.98 becomes 7. Negative values hide the picture.
        SetIcon(fValue >= 0.0f ? static_cast<int>(fValue + 0.05f) : -1);
    }
    if (m_kBindings.state && m_kBindings.state->changed) {
        // The value doubles as the pixel shift used by Draw: 1 moves the picture by one pixel and
        // dims it to 0.4, and 0 restores both.
        m_iStateOffset = static_cast<int>(m_kBindings.state->value);
        SetBrightness(m_iStateOffset != 0 ? kPressedBrightness : 1.0f);
    }
    if (m_spLabel)
        m_spLabel->UpdateFlash();
    // Stepped after the bindings, so a running timer has the last word on brightness in this
    // update.
    if (m_kTimer.IsRunning())
        StepTimer(GetTickCount());
}

void Icon::StepTimer(uint32_t uiNow)
{
    const BlinkTimer::Step kStep = m_kTimer.Advance(uiNow);
    if (kStep.setBrightness)
        SetBrightness(kStep.brightness);
    // Blinking works through alpha. The comparisons skip redundant changes and leave a partly
    // faded icon as it is when it should be visible.
    if (kStep.visibility == 1 && GetAlpha() == 0.0f)
        SetAlpha(1.0f);
    else if (kStep.visibility == 0 && GetAlpha() != 0.0f)
        SetAlpha(0.0f);
}

// Starting makes the icon opaque first, and a pulse begins dimmed. Stopping restores alpha and
// brightness, since the timer may have been interrupted in a hidden or dim phase; without a
// picture the alpha is left alone.
void Icon::StartTimer(int iMode, int iMilliseconds)
{
    if (iMilliseconds != 0) {
        SetAlpha(1.0f);
        if (iMode == BlinkTimer::MODE_PULSE)
            SetBrightness(kPressedBrightness);
        m_kTimer.Start(iMode, iMilliseconds, GetTickCount());
        return;
    }
    if (m_iIconId != -1)
        SetAlpha(1.0f);
    SetBrightness(1.0f);
    m_kTimer.Stop();
}

void Icon::Draw(UIOverlay* pkOverlay)
{
    if (m_iIconId == -1)
        return;
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    // Only the picture shifts with the state, not the label. The quad is put back after drawing,
    // so the offset does not outlast this call.
    PlaceImage(kTopLeft + UIPoint{m_iStateOffset, m_iStateOffset});
    m_spImage->Draw(pkOverlay);
    if (m_spLabel && m_bShowLabel)
        m_spLabel->Draw(pkOverlay);
    PlaceImage(kTopLeft);
}

bool Icon::OnLeftButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
    // A press inside the hit rectangle counts as handled even when there is no window to tell.
    return true;
}

bool Icon::OnRightButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    UIWindowBase* pkWindow = GetWindow();
    // A hidden window is not notified, yet the press still counts as handled.
    if (pkWindow && pkWindow->IsVisible())
        pkWindow->NotifyControlRightClick(this);
    return true;
}

void Icon::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void Icon::ApplyTextAlpha(float fAlpha)
{
    if (m_spLabel)
        m_spLabel->SetTextAlpha(fAlpha);
}

void Icon::PlaceImage(UIPoint kTopLeft)
{
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
}

void Icon::ApplyScreenOrigin(UIPoint kOrigin)
{
    const UIPoint kTopLeft = kOrigin + GetPosition();
    PlaceImage(kTopLeft);
    if (m_spLabel)
        m_spLabel->SetScreenOrigin(kTopLeft);
}

// Works with the size still stored in the control, so the hit rectangle grows by the difference:
// going from 32 to 40 wide adds 8 to its right edge. PlaceImage would use the old size, hence the
// rectangle built here.
void Icon::ApplySize(UISize kSize)
{
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + kSize.height, kTopLeft.x + kSize.width});
    HitRect().right += kSize.width - GetWidth();
    HitRect().bottom += kSize.height - GetHeight();
    if (m_spLabel)
        m_spLabel->SetSize(kSize);
}

void Icon::ApplyPosition(UIPoint kPosition)
{
    // Uses the position passed in rather than GetPosition, and the label takes the resulting
    // corner as its origin.
    const UIPoint kTopLeft = GetScreenOrigin() + kPosition;
    PlaceImage(kTopLeft);
    if (m_spLabel)
        m_spLabel->SetScreenOrigin(kTopLeft);
}
