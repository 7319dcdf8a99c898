/*
 * Runs a two-state box whose picture and label colour follow from three facts: disabled, hovered
 * and checked. Input handlers and Update change those facts and then call UpdateImage, which
 * selects the picture from the sheet. A bound number works both ways: presses and SetChecked write
 * 1 or 0 to it, and Update reads it back when it is marked as changed. Moves go through Place,
 * which shifts box and label together.
 */
#include "ui/framework/widgets/check_box.h"

#include "ui/framework/core/ui_color.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

// Values strictly between -0.001 and 0.001 count as cleared; anything else, negative numbers
// included, counts as checked.
constexpr float kCheckedAbove = 0.001f;

}  // namespace

// The template is held by reference and the bound value by plain pointer, so both must outlive the
// control.
CheckBox::CheckBox(UIPoint kPosition, const CheckBoxTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                   uint32_t uiAlignment, const char* pcLabel, int iLabelWidth, ProgressValue* pkValue,
                   DataStoreText* pkTextValue, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, kTemplate.size.x, kTemplate.size.y, uiAlignment, pkWindow),
      m_kTemplate(kTemplate),
      m_spTexture(kFactory.Templates().FindTexture(kTemplate.textureName.c_str())),
      m_pkValue(pkValue)
{
    // The image is created even when no texture was found, so the other methods use it without a
    // null test, unlike the label.
    m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + GetHeight(),
                                             kPosition.x + GetWidth()},
                                StateTextureRect(m_spTexture, kTemplate.normal, kTemplate.size), m_spTexture.Get());
    if (UIFont* pkFont = kFactory.Templates().FindFont(kTemplate.fontName.c_str())) {
        const TemplateColor& c = kTemplate.colorNormal;
        m_spLabel = std::make_unique<Label>(kTemplate.textOffset, iControlId, iLabelWidth, pkFont->GetHeight(), pkFont,
                                            NiRGBA{c.r, c.g, c.b, c.a}, pcLabel, kLabelCapacity, false, false,
                                            pkTextValue, nullptr, kTemplate.textAlignment, pkWindow);
    }
    // The label's width counts as clickable only when there is a label that is not centred
    // horizontally. A box 16 wide with a label of 100 then takes presses over 116 pixels,
    // otherwise over 16.
    const bool bBoxOnly = !m_spLabel || (kTemplate.textAlignment & UI_ALIGN_CENTER_HORIZONTALLY) != 0;
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth() + (bBoxOnly ? 0 : iLabelWidth)});
}

CheckBox::~CheckBox() = default;

void CheckBox::UpdateImage()
{
    const TemplateColor* pkColor = &m_kTemplate.colorNormal;
    UIPoint kOffset = m_kTemplate.normal;
    // Disabled is tested first, so a disabled box has one picture whether checked or not. Hover
    // comes before checked because it has a picture for each of the two, though a checked box
    // keeps the pressed colour under the cursor.
    if (IsDisabled()) {
        pkColor = &m_kTemplate.colorDisabled;
        kOffset = m_kTemplate.disabled;
    } else if (m_bHover) {
        pkColor = m_bChecked ? &m_kTemplate.colorPressed : &m_kTemplate.colorHighlit;
        kOffset = m_bChecked ? m_kTemplate.pressedHighlit : m_kTemplate.normalHighlit;
    } else if (m_bChecked) {
        pkColor = &m_kTemplate.colorPressed;
        kOffset = m_kTemplate.pressed;
    }
    // Without this template flag the label keeps the colour it was built with or given by
    // SetColor; with it, the next UpdateImage replaces a colour set that way.
    if (m_spLabel && m_kTemplate.changeFontColor)
        m_spLabel->SetColor(NiRGBA{pkColor->r, pkColor->g, pkColor->b, GetTextAlpha()});
    m_spImage->GetQuad()->SetQuadTextureRect(0, StateTextureRect(m_spTexture, kOffset, m_kTemplate.size));
}

// Sets the state from code: the bound value is written as after a press, but the window is not
// told of a click.
void CheckBox::SetChecked(bool bChecked)
{
    m_bChecked = bChecked;
    UpdateImage();
    if (m_pkValue)
        m_pkValue->Set(bChecked ? 1.0f : 0.0f);
}

void CheckBox::SetLabelText(const char* pcText)
{
    if (m_spLabel)
        m_spLabel->SetText(-1, pcText);
}

void CheckBox::SetColor(int iPaletteIndex)
{
    if (m_spLabel)
        m_spLabel->SetColor(UIColor::FromPaletteIndex(iPaletteIndex));
}

void CheckBox::Update()
{
    // The flag is only read here, not cleared. A 1 or 0 written by this control reads back as the
    // state it already has.
    if (m_pkValue && m_pkValue->changed) {
        m_bChecked = m_pkValue->value >= kCheckedAbove || m_pkValue->value <= -kCheckedAbove;
        UpdateImage();
    }
    if (m_spLabel)
        m_spLabel->UpdateFlash();
}

void CheckBox::Draw(UIOverlay* pkOverlay)
{
    m_spImage->Draw(pkOverlay);
    if (m_spLabel)
        m_spLabel->DrawIfVisible(pkOverlay);
}

void CheckBox::OnMouseMove(UIPoint kPoint)
{
    const bool bHover = GetHitRect().Contains(kPoint);
    // The picture is redone only when the cursor crosses the edge of the hit rectangle. Hover is
    // also tracked while disabled, so the right picture is ready once the box is enabled.
    if (bHover == m_bHover)
        return;
    m_bHover = bHover;
    UpdateImage();
}

bool CheckBox::OnLeftButtonDown(UIPoint)
{
    if (IsDisabled() || !IsVisible())
        return false;
    // State, bound value and picture are all brought up to date before the window is called, so
    // its click handler already sees the new state.
    m_bChecked = !m_bChecked;
    if (m_pkValue)
        m_pkValue->Set(m_bChecked ? 1.0f : 0.0f);
    UpdateImage();
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
    return true;
}

bool CheckBox::OnRightButtonDown(UIPoint)
{
    // A right press does not toggle the box. It counts as handled on an enabled box even when
    // there is no window to notify.
    if (IsDisabled())
        return false;
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->NotifyControlRightClick(this);
    return true;
}

void CheckBox::OnShiftLeftButtonDown(UIPoint)
{
    if (!IsDisabled() && GetWindow())
        GetWindow()->NotifyControlShiftClick(this);
}

void CheckBox::ApplyAlpha(float fAlpha) { m_spImage->SetAlpha(fAlpha); }

void CheckBox::ApplyTextAlpha(float fAlpha)
{
    if (m_spLabel)
        m_spLabel->SetTextAlpha(fAlpha);
}

void CheckBox::Place(UIPoint kTopLeft)
{
    m_spImage->GetQuad()->SetQuadRect(
        0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
    // The label receives the box's corner as its origin and keeps its template text offset as its
    // position relative to that.
    if (m_spLabel)
        m_spLabel->SetScreenOrigin(kTopLeft);
}

void CheckBox::ApplyScreenOrigin(UIPoint kOrigin) { Place(kOrigin + GetPosition()); }

void CheckBox::ApplyPosition(UIPoint kPosition) { Place(GetScreenOrigin() + kPosition); }
