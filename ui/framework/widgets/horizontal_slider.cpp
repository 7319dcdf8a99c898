/*
 * Lets the user pick one of a row of evenly spaced ticks by pressing or dragging along a track.
 * Mouse input goes through Track, which turns an x into a tick, stores it in the bound value,
 * tells the window and moves the knob. Changes from outside take the other way: Update turns the
 * value's share of its maximum into a tick and moves the knob without telling the window. TickAt
 * and PlaceKnob are the two conversions between pixels and ticks that both ways rely on.
 */
#include "ui/framework/widgets/horizontal_slider.h"

#include <algorithm>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/widget_factory.h"

HorizontalSlider::HorizontalSlider(UIPoint kPosition, const HorizontalSliderTemplate& kTemplate,
                                   WidgetFactory& kFactory, int iControlId, int iWidth, UIWindowBase* pkWindow,
                                   ProgressValue* pkValue, uint32_t uiAlignment, int iTicks)
    : UIControl(kPosition, iControlId, iWidth, kTemplate.height, uiAlignment, pkWindow), m_pkValue(pkValue)
{
    const char* pcBackground = kTemplate.backgroundHResizeTemplate.c_str();
    m_spBackground = kFactory.CreateHorizontalResizeImage(pcBackground, kBackgroundId, UIPoint{0, 0}, iWidth, 0,
                                                        pkWindow);
    m_spKnob = kFactory.CreateImageArea(kTemplate.imageAreaTemplate.c_str(), kKnobId, UIPoint{0, 0}, 0);
    // The end pieces of the track image are not part of the knob's travel, so their widths become
    // the margins.
    if (const auto* pkTrack = kFactory.Templates().FindTemplate<HorizontalResizeImageTemplate>(pcBackground)) {
        m_iLeftMargin = pkTrack->leftWidth;
        m_iRightMargin = pkTrack->rightWidth;
    }
    m_iTrackLength = std::max(iWidth - m_iLeftMargin - m_iRightMargin, 0);
    // A tick count below 1 or above the track's pixels falls back to one tick per pixel. With a
    // track of 100 pixels, 12 ticks make 11 the last tick and put 99 / 11 = 9 pixels between
    // neighbours.
    const int iTickCount = iTicks < 1 || iTicks > m_iTrackLength ? m_iTrackLength : iTicks;
    m_iLastTick = std::max(iTickCount - 1, 0);
    // A track of a single tick has no spacing to divide.
    m_fPixelsPerTick = m_iLastTick > 0 ? static_cast<float>(m_iTrackLength - 1) / static_cast<float>(m_iLastTick)
                                       : 0.0f;
    SetHitRect(UIRect{0, 0, GetHeight(), iWidth});
}

HorizontalSlider::~HorizontalSlider() = default;

// Finds the tick nearest to an x measured from the slider's left edge. With a margin of 10 and 9
// pixels a tick, x 33 lies 23 along the track: 2 whole ticks and a rest of 5/9, which rounds up to
// tick 3.
int HorizontalSlider::TickAt(int iX) const
{
    if (m_fPixelsPerTick <= 0.0f)
        return 0;
    const float fDistance = static_cast<float>(iX - m_iLeftMargin);
    int iTick = static_cast<int>(fDistance / m_fPixelsPerTick);
    const float fRest = (fDistance - static_cast<float>(iTick) * m_fPixelsPerTick) / m_fPixelsPerTick;
    if (fRest >= 0.5f && iTick < m_iLastTick)
        ++iTick;
    // Presses within the click tolerance left of the track and a value at its
    // maximum would otherwise land beside the track.
    return std::clamp(iTick, 0, m_iLastTick);
}

void HorizontalSlider::Notify()
{
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
}

void HorizontalSlider::Track(int iX)
{
    const int iTick = TickAt(iX);
    if (iTick != m_iTick) {
        m_iTick = iTick;
        // The value receives the tick number. Its changed flag is cleared so that the next Update
        // does not treat the slider's own write as an outside change, and this happens before
        // Notify so that the window finds the new number in place.
        if (m_pkValue) {
            m_pkValue->Set(static_cast<float>(iTick));
            m_pkValue->changed = false;
        }
        Notify();
    }
    PlaceKnob(GetScreenOrigin() + GetPosition());
}

// Centres the knob on its tick: tick 3 at 9 pixels a tick, a margin of 10 and a knob 16 wide give
// 27 - 8 + 10 = 29 from the slider's left edge. The slider's corner is a parameter because the
// placement overrides pass in an origin or position they have just been given.
void HorizontalSlider::PlaceKnob(UIPoint kSliderScreen)
{
    if (!m_spKnob)
        return;
    const int iX = static_cast<int>(static_cast<float>(m_iTick) * m_fPixelsPerTick) - m_spKnob->GetWidth() / 2 +
                   m_iLeftMargin + kSliderScreen.x;
    const int iY = GetHeight() / 2 - m_spKnob->GetHeight() / 2 + kSliderScreen.y;
    m_spKnob->SetScreenOrigin(UIPoint{iX, iY});
}

void HorizontalSlider::SetTick(int iTick)
{
    // A tick past the end is ignored, not cut to the last one. A tick that is accepted moves the
    // knob without touching the value or telling the window.
    if (iTick > m_iLastTick)
        return;
    m_iTick = iTick;
    PlaceKnob(GetScreenOrigin() + GetPosition());
}

void HorizontalSlider::Update()
{
    if (m_pkValue && (m_pkValue->changed || m_bRefresh)) {
        m_pkValue->changed = false;
        // On a track of 100 pixels with 9 a tick, a value of 5 out of 10 lies 50 along and lands
        // on tick 6. A maximum of 0 selects tick 0.
        const float fShare = m_pkValue->maximum != 0.0f ? m_pkValue->value / m_pkValue->maximum : 0.0f;
        const int iAlong = static_cast<int>(static_cast<float>(m_iTrackLength) * fShare);
        m_iTick = TickAt(iAlong + m_iLeftMargin);
        PlaceKnob(GetScreenOrigin() + GetPosition());
    }
    m_bRefresh = false;
}

void HorizontalSlider::Draw(UIOverlay* pkOverlay)
{
    if (m_spBackground)
        m_spBackground->DrawIfVisible(pkOverlay);
    if (m_spKnob)
        m_spKnob->DrawIfVisible(pkOverlay);
}

void HorizontalSlider::Refresh()
{
    if (m_spBackground)
        m_spBackground->Refresh();
    if (m_spKnob)
        m_spKnob->Refresh();
}

bool HorizontalSlider::OnLeftButtonDown(UIPoint kPoint)
{
    const int iX = kPoint.x;
    // A press slightly outside the track still counts as on it; it jumps to the nearest tick and
    // starts a drag.
    if (iX >= m_iLeftMargin - kClickTolerance && iX < GetWidth() - m_iRightMargin + kClickTolerance) {
        Track(iX);
        m_bDragging = true;
        return true;
    }
    // Beside the track: one step towards the press, without storing it.
    const bool bLeft = iX < m_iLeftMargin;
    // At either end there is no step left, so neither the window nor the knob is touched.
    if (bLeft ? m_iTick > 0 : m_iTick < m_iLastTick) {
        m_iTick += bLeft ? -1 : 1;
        Notify();
        PlaceKnob(GetScreenOrigin() + GetPosition());
    }
    return false;
}

void HorizontalSlider::OnMouseMove(UIPoint kPoint)
{
    if (!m_bDragging)
        return;
    // A drag beyond the track holds at its edge: 10 to 109 for a width of 120 with margins of 10.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    Track(std::clamp(kPoint.x, m_iLeftMargin, std::max(m_iLeftMargin, GetWidth() - m_iRightMargin - 1)));
}

void HorizontalSlider::OnButtonUp(UIPoint kPoint)
{
    if (!m_bDragging)
        return;
    // The last move has to run before the flag is cleared, as OnMouseMove ignores calls outside a
    // drag.
    OnMouseMove(kPoint);
    m_bDragging = false;
}

void HorizontalSlider::ApplyAlpha(float fAlpha)
{
    if (m_spBackground)
        m_spBackground->SetAlpha(fAlpha);
    if (m_spKnob)
        m_spKnob->SetAlpha(fAlpha);
}

void HorizontalSlider::ApplyScreenOrigin(UIPoint kOrigin)
{
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(kOrigin + GetPosition());
    // Uses the incoming origin, so that the knob moves together with the background.
    PlaceKnob(kOrigin + GetPosition());
}

void HorizontalSlider::ApplyPosition(UIPoint kPosition)
{
    if (m_spBackground)
        m_spBackground->SetScreenOrigin(GetScreenOrigin() + kPosition);
    PlaceKnob(GetScreenOrigin() + kPosition);
}

void HorizontalSlider::ApplySize(UISize kSize)
{
    if (m_spBackground)
        m_spBackground->SetSize(UISize{kSize.width, m_spBackground->GetHeight()});
    // Makes the next Update place the knob again from the bound value, even if that value has not
    // changed.
    m_bRefresh = true;
}
