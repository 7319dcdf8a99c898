/*
 * Turns mouse events into pressed and highlit bits and shows them by recolouring the label and
 * moving the picture's texture rectangle. Handlers change m_uiState first and then call
 * ApplyState, which returns early when that state is already shown. A press also tells the window,
 * and the pressed bit stays until SetPressed(false). Without the template's font there is no
 * label, so later code checks for it before use. ApplyScreenOrigin places both parts on the
 * screen.
 */
#include "ui/framework/widgets/lists/list_box_header.h"

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

// The label's distance from the left edge and from the bottom edge.
constexpr int kTextLeft = 3;
constexpr int kTextBottom = 4;

}  // namespace

ListBoxHeader::ListBoxHeader(UIPoint kPosition, const ListBoxHeaderTemplate& kTemplate, WidgetFactory& kFactory,
                             int iControlId, int iWidth, int iHeight, const char* pcText, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, iWidth, iHeight, 0, pkWindow),
      m_kTemplate(kTemplate),
      m_spTexture(kFactory.Templates().FindTexture(kTemplate.textureName.c_str()))
{
    // UIScreenRect takes top, left, bottom, right, so y comes before x.
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + kTemplate.size.y,
                                             kPosition.x + kTemplate.size.x},
                                UIFloatRect{}, m_spTexture.Get());
    if (UIFont* pkFont = kFactory.Templates().FindFont(kTemplate.textFont.c_str())) {
        const TemplateColor& c = kTemplate.colorNormal;
        m_spLabel = std::make_unique<Label>(UIPoint{}, iControlId, iWidth, iHeight, pkFont, NiRGBA{c.r, c.g, c.b, c.a},
                                            pcText, kLabelCapacity, false, false, nullptr, nullptr, 0, pkWindow);
        m_spLabel->ForceRefresh();
    }
    // The hit area is the whole control, not the picture, whose size comes from the template.
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
    ApplyState(true);
}

ListBoxHeader::~ListBoxHeader() = default;

void ListBoxHeader::ApplyState(bool bForce)
{
    if (!bForce && static_cast<int>(m_uiState) == m_iShownState)
        return;
    const TemplateColor* pkColor = &m_kTemplate.colorNormal;
    UIPoint kOffset = m_kTemplate.normal;
    // Pressed wins over highlit: after a press both bits are set (1 | 2 = 3) and the pressed
    // colour and offset are used.
    if (m_uiState & STATE_PRESSED) {
        pkColor = &m_kTemplate.colorPressed;
        kOffset = m_kTemplate.pressed;
    } else if (m_uiState & STATE_HIGHLIT) {
        pkColor = &m_kTemplate.colorHighlit;
        kOffset = m_kTemplate.highlit;
    }
    // The template gives only red, green and blue here; alpha is the control's text alpha, so a
    // state change does not undo a fade.
    if (m_spLabel)
        m_spLabel->SetColor(NiRGBA{pkColor->r, pkColor->g, pkColor->b, GetTextAlpha()});
    if (m_spTexture)
        m_spImage->GetQuad()->SetQuadTextureRect(0, StateTextureRect(m_spTexture, kOffset, m_kTemplate.size));
    m_iShownState = static_cast<int>(m_uiState);
}

void ListBoxHeader::SetPressed(bool bPressed)
{
    m_uiState = bPressed ? m_uiState | STATE_PRESSED : m_uiState & ~uint32_t{STATE_PRESSED};
    ApplyState(false);
}

void ListBoxHeader::Draw(UIOverlay* pkOverlay)
{
    m_spImage->Draw(pkOverlay);
    if (m_spLabel)
        m_spLabel->DrawIfVisible(pkOverlay);
}

void ListBoxHeader::Refresh() { ApplyState(true); }

void ListBoxHeader::OnMouseMove(UIPoint kPoint)
{
    // Leaving the header drops just the highlit bit, so a pressed header keeps its pressed look.
    m_uiState = GetHitRect().Contains(kPoint) ? m_uiState | STATE_HIGHLIT : m_uiState & ~uint32_t{STATE_HIGHLIT};
    ApplyState(false);
}

bool ListBoxHeader::Press(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    // The new state is shown before the window is told, so its click handler finds the header
    // already pressed.
    m_uiState |= STATE_PRESSED | STATE_HIGHLIT;
    ApplyState(false);
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
    return true;
}

bool ListBoxHeader::OnLeftButtonDown(UIPoint kPoint) { return Press(kPoint); }

void ListBoxHeader::OnShiftLeftButtonDown(UIPoint kPoint)
{
    // A shift press makes two calls to the window: the plain click inside Press, then the shift
    // click.
    if (Press(kPoint) && GetWindow())
        GetWindow()->NotifyControlShiftClick(this);
}

void ListBoxHeader::OnShiftRightButtonDown(UIPoint kPoint)
{
    if (GetHitRect().Contains(kPoint) && !IsDisabled() && GetWindow())
        GetWindow()->NotifyControlShiftRightClick(this);
}

void ListBoxHeader::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void ListBoxHeader::ApplyTextAlpha(float fAlpha)
{
    if (m_spLabel)
        m_spLabel->SetTextAlpha(fAlpha);
}

void ListBoxHeader::ApplyScreenOrigin(UIPoint kOrigin)
{
    const UIPoint kTopLeft = kOrigin + GetPosition();
    const int iTextWidth = m_spLabel ? m_spLabel->GetLaidOutWidth() : 0;
    const int iTextHeight = m_spLabel ? m_spLabel->GetLaidOutHeight() : 0;
    if (m_spLabel)
        m_spLabel->SetScreenOrigin(kTopLeft + UIPoint{kTextLeft, GetHeight() - iTextHeight - kTextBottom});
    // Lines up the picture's middle with the text's middle. With the control at x 100, text 40
    // wide and a picture 16 wide, the text's middle is 123 and the picture starts at 100 + 3 + 20
    // - 8 = 115. Without a label the text width counts as 0.
    const int iLeft = kTopLeft.x + kTextLeft + iTextWidth / 2 - m_kTemplate.size.x / 2;
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, iLeft, kTopLeft.y + m_kTemplate.size.y, iLeft + m_kTemplate.size.x});
}
