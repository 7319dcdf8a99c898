/*
 * Builds a button from five stretchable pictures, one per look, and an optional text label.
 * OnStateChanged turns the state bits into the index m_iCurrent and a label colour, and Draw shows
 * that one picture with the label on top. Size, origin and refresh go to the hidden pictures too,
 * so that a later state change needs no new layout. Pictures and label are each checked for null
 * before use.
 */
#include "ui/framework/widgets/horizontal_resize_button.h"

#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

// Used when the caller passes -1 as the label alignment.
constexpr uint32_t kCentredLabel = UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY;
constexpr int kLabelCapacity = 64;
// The pictures get the ids 101 to 105, in the order of the Picture enum.
constexpr int kFirstPictureId = 101;

}  // namespace

HorizontalResizeButton::HorizontalResizeButton(UIPoint kPosition, const HorizontalResizeButtonTemplate& kTemplate,
                                               WidgetFactory& kFactory, int iControlId, int iWidth,
                                               uint32_t uiAlignment, const char* pcLabel, UIWindowBase* pkWindow,
                                               int iLabelAlignment, DataStoreText* pkTextValue,
                                               DataStoreColor* pkColorValue)
    : ButtonBase(kPosition, iControlId, iWidth, kTemplate.height, uiAlignment, pkWindow), m_kTemplate(kTemplate)
{
    // The order must match the Picture enum, since the loop index picks both the name here and the
    // slot in m_aspPictures.
    const TemplateName* akNames[PICTURE_COUNT] = {&kTemplate.normal, &kTemplate.pressed, &kTemplate.normalHighlit,
                                                  &kTemplate.pressedHighlit, &kTemplate.disabled};
    for (int i = 0; i < PICTURE_COUNT; ++i)
        m_aspPictures[i] = kFactory.CreateHorizontalResizeImage(akNames[i]->c_str(), kFirstPictureId + i, UIPoint{0, 0},
                                                              iWidth, uiAlignment, pkWindow);
    // Without a font there is no label, and the button works with its pictures alone.
    if (UIFont* pkFont = kFactory.Templates().FindFont(kTemplate.fontName.c_str())) {
        const TemplateColor& c = kTemplate.colorNormal;
        m_spLabel = std::make_unique<Label>(
            UIPoint{0, 0}, iControlId, iWidth, GetHeight(), pkFont, NiRGBA{c.r, c.g, c.b, c.a}, pcLabel,
            kLabelCapacity, false, false, pkTextValue, pkColorValue,
            iLabelAlignment == -1 ? kCentredLabel : static_cast<uint32_t>(iLabelAlignment), pkWindow);
        m_spLabel->ForceRefresh();
    }
}

HorizontalResizeButton::~HorizontalResizeButton() = default;

// Visits the parts as UIControl, so that one callable serves both pictures and label. Null parts
// are left out, which spares the callers the check.
template <class Visit>
void HorizontalResizeButton::ForEachPart(Visit&& kVisit)
{
    for (auto& spPicture : m_aspPictures)
        if (spPicture)
            kVisit(static_cast<UIControl&>(*spPicture));
    if (m_spLabel)
        kVisit(static_cast<UIControl&>(*m_spLabel));
}

void HorizontalResizeButton::OnStateChanged()
{
    // Nothing is chosen again while the state equals the one already shown.
    if (GetState() == GetShownState())
        return;
    const uint32_t uiState = GetState();
    const bool bHover = uiState & STATE_HOVER;
    const bool bPressed = uiState & STATE_PRESSED;
    const TemplateColor* pkColor = &m_kTemplate.colorNormal;
    m_iCurrent = PICTURE_NORMAL;
    // Disabled wins over hover and press. A press uses the same label colour with or without
    // hover; only the picture differs.
    if (uiState & STATE_DISABLED) {
        m_iCurrent = PICTURE_DISABLED;
        pkColor = &m_kTemplate.colorDisabled;
    } else if (bHover && bPressed) {
        m_iCurrent = PICTURE_PRESSED_HIGHLIT;
        pkColor = &m_kTemplate.colorPressed;
    } else if (bHover) {
        m_iCurrent = PICTURE_NORMAL_HIGHLIT;
        pkColor = &m_kTemplate.colorHighlit;
    } else if (bPressed) {
        m_iCurrent = PICTURE_PRESSED;
        pkColor = &m_kTemplate.colorPressed;
    }
    // The alpha comes from the control's text alpha and not from the template colour, so a state
    // change does not undo a fade of the label.
    if (m_spLabel)
        m_spLabel->SetColor(NiRGBA{pkColor->r, pkColor->g, pkColor->b, GetTextAlpha()});
    ButtonBase::OnStateChanged();
}

void HorizontalResizeButton::Update()
{
    if (m_spLabel)
        m_spLabel->UpdateFlash();
}

void HorizontalResizeButton::Draw(UIOverlay* pkOverlay)
{
    // A picture that is null leaves just the label drawn.
    if (m_aspPictures[m_iCurrent])
        m_aspPictures[m_iCurrent]->DrawIfVisible(pkOverlay);
    if (m_spLabel)
        m_spLabel->DrawIfVisible(pkOverlay);
}

void HorizontalResizeButton::Refresh()
{
    ButtonBase::Refresh();
    ForEachPart([](UIControl& kPart) { kPart.Refresh(); });
}

// Fades the pictures alone; the label follows the separate text alpha in ApplyTextAlpha.
void HorizontalResizeButton::ApplyAlpha(float fAlpha)
{
    for (auto& spPicture : m_aspPictures)
        if (spPicture)
            spPicture->SetAlpha(fAlpha);
}

void HorizontalResizeButton::ApplyTextAlpha(float fAlpha)
{
    if (m_spLabel)
        m_spLabel->SetTextAlpha(fAlpha);
}

void HorizontalResizeButton::ApplyScreenOrigin(UIPoint kOrigin)
{
    // The parts were created at offset 0, 0, so the button's top left corner on screen serves as
    // the origin for each.
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

void HorizontalResizeButton::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

void HorizontalResizeButton::ApplySize(UISize kSize)
{
    ButtonBase::ApplySize(kSize);
    // Pictures stretch in width and keep their own height. The label is visited here as well, but
    // the call after it gives it the full new size, so the order of the two matters.
    ForEachPart([kSize](UIControl& kPart) { kPart.SetSize(UISize{kSize.width, kPart.GetHeight()}); });
    if (m_spLabel)
        m_spLabel->SetSize(kSize);
}

void HorizontalResizeButton::SetLabelText(const char* pcText)
{
    // Without a label the text is dropped.
    if (m_spLabel)
        m_spLabel->SetText(-1, pcText);
}
