/*
 * Shows a push button as one quad of a button sheet, moving the quad's texture window to the
 * picture of the current state, with an optional label on top. The constructor builds image and
 * label from the template; a missing texture or font leaves the matching part null, so both are
 * tested before use. OnStateChanged picks picture and text colour together. Changes of origin,
 * position and size all pass through PlaceImage, which keeps quad and label at the same corner.
 */
#include "ui/framework/widgets/button.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

// The label alignment that -1 stands for: centred both ways.
constexpr uint32_t kCentredLabel = UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY;
constexpr int kButtonLabelCapacity = 64;

// Leaves out the template's own alpha, so the caller decides whether the template or the current
// fade sets it.
NiRGBA WithAlpha(const TemplateColor& kColor, float fAlpha) { return NiRGBA{kColor.r, kColor.g, kColor.b, fAlpha}; }

}  // namespace

UIFloatRect StateTextureRect(const UITexture* pkTexture, UIPoint kOffset, UIPoint kSize)
{
    // A missing texture or a zero dimension divides by 1 instead of 0, which leaves plain pixel
    // numbers in the result. With a texture 256 wide, an x offset of 64 and a width of 32 give
    // left 0.25 and right 0.375.
    const float fW = pkTexture && pkTexture->GetWidth() ? static_cast<float>(pkTexture->GetWidth()) : 1.0f;
    const float fH = pkTexture && pkTexture->GetHeight() ? static_cast<float>(pkTexture->GetHeight()) : 1.0f;
    return UIFloatRect{static_cast<float>(kOffset.y) / fH, static_cast<float>(kOffset.x) / fW,
                       static_cast<float>(kOffset.y + kSize.y) / fH, static_cast<float>(kOffset.x + kSize.x) / fW};
}

// The template is kept by reference, not copied, so it must outlive the button.
Button::Button(UIPoint kPosition, const ButtonTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
               uint32_t uiAlignment, const char* pcLabel, UIWindowBase* pkWindow, int iLabelAlignment,
               DataStoreText* pkTextValue, DataStoreColor* pkColorValue)
    : ButtonBase(kPosition, iControlId, kTemplate.size.x, kTemplate.size.y, uiAlignment, pkWindow),
      m_kTemplate(kTemplate)
{
    // The texture is kept beside the image because each state change needs its dimensions again to
    // work out the fractions.
    m_spTexture = kFactory.Templates().FindTexture(kTemplate.textureName.c_str());
    if (m_spTexture)
        m_spImage = new ScreenImage(UIScreenRect{kPosition.y, kPosition.x, kPosition.y + GetHeight(), kPosition.x + GetWidth()},
                                    StateTextureRect(m_spTexture, kTemplate.normal, kTemplate.size), m_spTexture.Get());
    if (UIFont* pkFont = kFactory.Templates().FindFont(kTemplate.fontName.c_str())) {
        const uint32_t uiLabelAlignment = iLabelAlignment == -1 ? kCentredLabel : static_cast<uint32_t>(iLabelAlignment);
        // The label lies at 0,0 within the button; PlaceImage later hands it the button's corner
        // as its origin, so adding the position here would count it twice.
        m_spLabel = std::make_unique<Label>(UIPoint{0, 0}, iControlId, GetWidth(), GetHeight(), pkFont,
                                            WithAlpha(kTemplate.colorNormal, kTemplate.colorNormal.a), pcLabel,
                                            kButtonLabelCapacity, false, false, pkTextValue, pkColorValue,
                                            uiLabelAlignment, pkWindow);
        m_spLabel->ForceRefresh();
    }
}

Button::~Button() = default;

void Button::OnStateChanged()
{
    // Nothing below, the base class call included, runs when the current state is already the
    // shown one.
    if (GetState() == GetShownState())
        return;
    const uint32_t uiState = GetState();
    const bool bHover = uiState & STATE_HOVER;
    const bool bPressed = uiState & STATE_PRESSED;
    UIPoint kOffset = m_kTemplate.normal;
    const TemplateColor* pkColor = &m_kTemplate.colorNormal;
    // The order decides: disabled wins over everything, and hover with pressed must be tested
    // before either alone, or a button held down under the cursor would get the plain hover
    // picture. That pair has its own picture but shares the pressed colour.
    if (uiState & STATE_DISABLED) {
        kOffset = m_kTemplate.disabled;
        pkColor = &m_kTemplate.colorDisabled;
    } else if (bHover && bPressed) {
        kOffset = m_kTemplate.pressedHighlit;
        pkColor = &m_kTemplate.colorPressed;
    } else if (bHover) {
        kOffset = m_kTemplate.normalHighlit;
        pkColor = &m_kTemplate.colorHighlit;
    } else if (bPressed) {
        kOffset = m_kTemplate.pressed;
        pkColor = &m_kTemplate.colorPressed;
    }
    if (m_spImage)
        m_spImage->GetQuad()->SetQuadTextureRect(0, StateTextureRect(m_spTexture, kOffset, m_kTemplate.size));
    // The alpha is the control's current text alpha, not the template's, so a state change does
    // not undo a fade of the text.
    if (m_spLabel)
        m_spLabel->SetColor(WithAlpha(*pkColor, GetTextAlpha()));
    ButtonBase::OnStateChanged();
}

void Button::Update()
{
    if (m_spLabel)
        m_spLabel->UpdateFlash();
}

void Button::Draw(UIOverlay* pkOverlay)
{
    if (m_spImage)
        m_spImage->Draw(pkOverlay);
    if (m_spLabel)
        m_spLabel->DrawIfVisible(pkOverlay);
}

void Button::Refresh()
{
    ButtonBase::Refresh();
    if (m_spLabel)
        m_spLabel->Refresh();
}

void Button::ApplyAlpha(float fAlpha)
{
    if (m_spImage)
        m_spImage->SetAlpha(fAlpha);
}

void Button::ApplyTextAlpha(float fAlpha)
{
    if (m_spLabel)
        m_spLabel->SetTextAlpha(fAlpha);
}

void Button::PlaceImage(UIPoint kOrigin, UIPoint kPosition, UISize kSize)
{
    // The position is relative to the origin. The value being changed arrives as an argument, not
    // through its getter, so the result does not depend on when the base class stores it.
    const UIPoint kTopLeft = kOrigin + kPosition;
    if (m_spImage)
        m_spImage->GetQuad()->SetQuadRect(
            0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + kSize.height, kTopLeft.x + kSize.width});
    if (m_spLabel)
        m_spLabel->SetScreenOrigin(kTopLeft);
}

void Button::ApplyScreenOrigin(UIPoint kOrigin) { PlaceImage(kOrigin, GetPosition(), GetSize()); }

void Button::ApplyPosition(UIPoint kPosition) { PlaceImage(GetScreenOrigin(), kPosition, GetSize()); }

void Button::ApplySize(UISize kSize)
{
    ButtonBase::ApplySize(kSize);
    // Just the rectangle on screen follows the new size; the texture window stays at the template
    // size, so the picture is stretched or shrunk.
    PlaceImage(GetScreenOrigin(), GetPosition(), kSize);
    if (m_spLabel)
        m_spLabel->SetSize(kSize);
}

void Button::SetLabelText(const char* pcText)
{
    if (m_spLabel)
        m_spLabel->SetText(-1, pcText);
}
