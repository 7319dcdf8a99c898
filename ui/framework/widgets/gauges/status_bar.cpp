/*
 * Draws a gauge from a background and a fill image whose length follows a ProgressValue. BarImages
 * owns the pair and passes on drawing, alpha and placement; the two bars add the sizing along
 * their own axis. Their Update acts when the value has changed or m_bForce is set, works out the
 * fill in pixels, and resizes the image when that number differs from m_iLastFill. Resizing the
 * bar sets m_bForce, because the fill is then stretched to its full length and has to be cut back
 * to the value.
 */
#include "ui/framework/widgets/gauges/status_bar.h"

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

constexpr int kBackgroundId = 100;
constexpr int kFillId = 200;
// Tolerance for values a little off a whole number: -0.03 still counts as zero.
constexpr float kRounding = 0.05f;

}  // namespace

template <class Image>
BarImages<Image>::BarImages(UIPoint kPosition, int iControlId, UISize kSize, uint32_t uiAlignment,
                            std::unique_ptr<Image> spBackground, std::unique_ptr<Image> spFill, UIPoint kOffset,
                            ProgressValue* pkValue)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr),
      m_spBackground(std::move(spBackground)),
      m_spFill(std::move(spFill)),
      m_kOffset(kOffset),
      m_pkValue(pkValue)
{
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
}

// Defaulted here, where the image types are complete; the unique_ptr members need that to delete
// them.
template <class Image>
BarImages<Image>::~BarImages() = default;

template <class Image>
void BarImages<Image>::Draw(UIOverlay* pkOverlay)
{
    // Background first, so that the fill is painted over it; a null image is skipped.
    for (Image* pkImage : {m_spBackground.get(), m_spFill.get()})
        if (pkImage)
            pkImage->DrawIfVisible(pkOverlay);
}

template <class Image>
void BarImages<Image>::Refresh()
{
    for (Image* pkImage : {m_spBackground.get(), m_spFill.get()})
        if (pkImage)
            pkImage->Refresh();
}

template <class Image>
void BarImages<Image>::ApplyAlpha(float fAlpha)
{
    for (Image* pkImage : {m_spBackground.get(), m_spFill.get()})
        if (pkImage)
            pkImage->SetAlpha(fAlpha);
}

// Both images get the bar's corner as their origin; the fill received its inset separately, when
// it was created.
template <class Image>
void BarImages<Image>::PlaceImages(UIPoint kTopLeft)
{
    for (Image* pkImage : {m_spBackground.get(), m_spFill.get()})
        if (pkImage)
            pkImage->SetScreenOrigin(kTopLeft);
}

// The member definitions live in this source file, so both image types are instantiated here for
// other files to link against.
template class BarImages<HorizontalResizeImage>;
template class BarImages<VerticalResizeImage>;

// The template's offset is kept free on both sides of the fill: a bar 108 wide with an offset of 4
// gets a fill of 100.
StatusBar::StatusBar(UIPoint kPosition, const StatusBarTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                     int iWidth, uint32_t uiAlignment, ProgressValue* pkValue)
    : BarImages(kPosition, iControlId, UISize{iWidth, kTemplate.height}, uiAlignment,
                kFactory.CreateHorizontalResizeImage(kTemplate.backgroundHResizeTemplate.c_str(), kBackgroundId,
                                                   UIPoint{}, iWidth, 0, nullptr),
                kFactory.CreateHorizontalResizeImage(kTemplate.foregroundHResizeTemplate.c_str(), kFillId,
                                                   kTemplate.foregroundOffset,
                                                   iWidth - 2 * kTemplate.foregroundOffset.x, 0, nullptr),
                kTemplate.foregroundOffset, pkValue)
{
}

void StatusBar::Update()
{
    if (m_pkValue && (m_pkValue->changed || m_bForce) && m_spFill) {
        const float fValue = m_pkValue->value;
        const float fMaximum = m_pkValue->maximum;
        // A value below -0.05 hides the bar, and so does a maximum under 0.05, which also keeps
        // zero out of the division below.
        if (fValue + kRounding < 0.0f || fMaximum < kRounding) {
            SetVisible(false);
        } else {
            // Pixels per unit times the value, cut to whole pixels: 100 pixels of room, a maximum
            // of 50 and a value of 25 give 50.
            const int iFill = static_cast<int>(static_cast<float>(GetWidth() - 2 * m_kOffset.x) / fMaximum * fValue);
            if (iFill != m_iLastFill || m_bForce) {
                m_spFill->SetSize(UISize{iFill, m_spFill->GetHeight()});
                m_iLastFill = iFill;
            }
            SetVisible(true);
        }
    }
    m_bForce = false;
}

// The fill gets the full inner width here; m_bForce lets the next Update shrink it to the value
// even when the value itself has not changed.
void StatusBar::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(UISize{kSize.width, m_spBackground->GetHeight()});
    if (m_spFill)
        m_spFill->SetSize(UISize{kSize.width - 2 * m_kOffset.x, m_spFill->GetHeight()});
    HitRect().right = HitRect().left + kSize.width;
    m_bForce = true;
}

VerticalStatusBar::VerticalStatusBar(UIPoint kPosition, const VerticalStatusBarTemplate& kTemplate,
                                     WidgetFactory& kFactory, int iControlId, int iHeight, uint32_t uiAlignment,
                                     ProgressValue* pkValue, bool bDontDrawWhenZero)
    : BarImages(
          kPosition, iControlId, UISize{kTemplate.width, iHeight}, uiAlignment,
          kFactory.CreateVerticalResizeImage(kTemplate.backgroundImage.c_str(), kBackgroundId, UIPoint{}, iHeight, 0),
          kFactory.CreateVerticalResizeImage(kTemplate.foregroundImage.c_str(), kFillId, kTemplate.foregroundOffset,
                                             iHeight - 2 * kTemplate.foregroundOffset.y, 0),
          kTemplate.foregroundOffset, pkValue),
      m_bDontDrawWhenZero(bDontDrawWhenZero)
{
}

void VerticalStatusBar::Update() { Evaluate(GetHeight()); }

void VerticalStatusBar::Evaluate(int iHeight)
{
    if (m_pkValue && (m_pkValue->changed || m_bForce) && m_spFill) {
        const float fValue = m_pkValue->value;
        const float fMaximum = m_pkValue->maximum;
        // Truncation makes 0.9 count as zero, while 0.96 counts as 1 and keeps the bar visible.
        if (static_cast<int>(fValue + kRounding) == 0 && m_bDontDrawWhenZero) {
            SetVisible(false);
            // The early return skips the reset at the end, so the flag is dropped here as well.
            m_bForce = false;
            return;
        }
        // A maximum of exactly 0 gives a fill of 0 instead of a division by zero, and the bar
        // stays visible.
        const int iFill =
            fMaximum == 0.0f ? 0 : static_cast<int>(static_cast<float>(iHeight - 2 * m_kOffset.y) / fMaximum * fValue);
        if (iFill != m_iLastFill || m_bForce) {
            // Size comes before position, because the y below is read back from the fill's actual
            // height: asked for 2 but kept at 6 in a bar 100 high, the fill is placed at 94.
            m_spFill->SetSize(UISize{m_spFill->GetWidth(), iFill});
            // The fill's bottom edge lies on the bar's, also when the pieces
            // kept a fill taller than asked.
            m_spFill->SetPosition(UIPoint{m_spFill->GetPosition().x, iHeight - m_spFill->GetHeight()});
            m_iLastFill = iFill;
        }
        SetVisible(true);
    }
    m_bForce = false;
}

void VerticalStatusBar::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(UISize{m_spBackground->GetWidth(), kSize.height});
    if (m_spFill)
        m_spFill->SetSize(UISize{m_spFill->GetWidth(), kSize.height - 2 * m_kOffset.y});
    HitRect().bottom = HitRect().top + kSize.height;
    // The new height is stored only after this reaction: evaluate with it.
    m_bForce = true;
    Evaluate(kSize.height);
    // Evaluate cleared the flag; setting it again makes the next Update repeat the sizing with the
    // stored height.
    m_bForce = true;
}
