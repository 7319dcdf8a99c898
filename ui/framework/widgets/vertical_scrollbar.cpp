/*
 * Builds a scroll bar from a gutter, two arrow buttons and a thumb, and turns mouse input into the
 * index of the first visible item. Size and range changes go through Layout, which derives the
 * track and the pixels per item, clamps the top and places the thumb. A drag keeps its own
 * provisional top, which GetTop reports while the pointer stays near the bar and which is
 * committed on release. Until SetRange is called, the item count is just the bar's pixel height.
 */
#include "ui/framework/widgets/vertical_scrollbar.h"

#include <algorithm>

#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

constexpr int kGutterId = 100;
constexpr int kUpId = 101;
constexpr int kDownId = 102;
constexpr int kThumbId = 103;

int HeightOf(const UIControl* pkControl) { return pkControl ? pkControl->GetHeight() : 0; }

}  // namespace

VerticalScrollbar::VerticalScrollbar(UIPoint kPosition, const VerticalScrollbarTemplate& kTemplate,
                                     WidgetFactory& kFactory, int iControlId, int iHeight)
    : UIControl(kPosition, iControlId, kTemplate.width, iHeight, 0, nullptr), m_kTemplate(kTemplate)
{
    m_spGutter = kFactory.CreateVerticalResizeImage(kTemplate.gutterVResizeTemplate.c_str(), kGutterId, UIPoint{0, 0},
                                                  iHeight, 0);
    m_spUp = kFactory.CreateButton(kTemplate.upButtonTemplate.c_str(), kUpId, kTemplate.upButtonOffset, "", nullptr, 0,
                                   -1, nullptr, nullptr);
    m_spDown = kFactory.CreateButton(kTemplate.downButtonTemplate.c_str(), kDownId, kTemplate.downButtonOffset, "",
                                   nullptr, 0, -1, nullptr, nullptr);
    // The quarter height is provisional: Layout resizes the thumb from the page, but it needs the
    // minimum height read below first.
    m_spThumb = kFactory.CreateVerticalResizeImage(kTemplate.thumbVResizeTemplate.c_str(), kThumbId,
                                                   kTemplate.thumbOffset, iHeight / 4, 0);
    if (m_spThumb)
        m_iMinThumb = m_spThumb->GetMinHeight();
    SetHitRect(UIRect{0, 0, iHeight, GetWidth()});
    m_iCount = iHeight;
    Layout(iHeight);
}

VerticalScrollbar::~VerticalScrollbar() = default;

// Visits the parts back to front, so that Draw paints the thumb over the gutter; missing parts are
// skipped.
template <class Visit>
void VerticalScrollbar::ForEachPart(Visit&& kVisit)
{
    if (m_spGutter)
        kVisit(*m_spGutter);
    if (m_spUp)
        kVisit(*m_spUp);
    if (m_spDown)
        kVisit(*m_spDown);
    if (m_spThumb)
        kVisit(*m_spThumb);
}

// With 50 items and a page of 10 the top ranges from 0 to 40. The inner max keeps the upper bound
// from going below 0, which std::clamp does not allow.
int VerticalScrollbar::ClampTop(int iTop) const { return std::clamp(iTop, 0, std::max(m_iCount - m_iPage, 0)); }

void VerticalScrollbar::Layout(int iHeight)
{
    const VerticalScrollbarTemplate& t = m_kTemplate;
    // The down button's offset counts from the bottom edge: at height 300, offset 2 and button
    // height 16 it lands at y 282.
    if (m_spDown)
        m_spDown->SetPosition(UIPoint{t.downButtonOffset.x, iHeight - t.downButtonOffset.y - m_spDown->GetHeight()});
    const int iUpBottom = m_spUp ? m_spUp->GetPosition().y + m_spUp->GetHeight() : 0;
    m_iTrackTop = t.thumbOffset.y + iUpBottom;
    m_iTrackBottom = iHeight - t.downButtonOffset.y - t.thumbOffset.y - HeightOf(m_spDown.get());
    m_iTrackLength = m_iTrackBottom - m_iTrackTop;
    // An empty list has no pixels per item rather than a division by zero.
    m_fRatio = m_iCount > 0 ? static_cast<float>(m_iTrackLength) / static_cast<float>(m_iCount) : 0.0f;
    // A 200 pixel track over 50 items gives 4 pixels per item, so a page of 10 makes a 40 pixel
    // thumb; long lists stop at the minimum height.
    if (m_spThumb)
        m_spThumb->SetSize(UISize{m_spThumb->GetWidth(),
                                  std::max(m_iMinThumb, static_cast<int>(static_cast<float>(m_iPage) * m_fRatio))});
    m_iTop = ClampTop(m_iTop);
    PlaceThumb();
}

void VerticalScrollbar::PlaceThumb()
{
    if (!m_spThumb)
        return;
    int y = m_kTemplate.thumbOffset.y + static_cast<int>(static_cast<float>(GetTop()) * m_fRatio) + m_iTrackTop;
    if (y + m_iMinThumb > m_iTrackBottom)
        y = m_iTrackBottom - m_iMinThumb;
    m_spThumb->SetPosition(UIPoint{m_kTemplate.thumbOffset.x, y});
}

void VerticalScrollbar::SetRange(int iCount, int iPage, int iStep)
{
    m_iCount = std::max(iCount, iPage);
    m_iPage = iPage;
    m_iStep = iStep;
    Layout(GetHeight());
}

// During a drag inside the zone the new top does not show, and releasing there overwrites it with
// the dragged one.
void VerticalScrollbar::SetTop(int iIndex)
{
    m_iTop = ClampTop(iIndex);
    PlaceThumb();
}

int VerticalScrollbar::GetTop() const { return m_bDragging && m_bInsideZone ? m_iDragTop : m_iTop; }

// Turns a pointer y into a top index: with 4 pixels per item, a track top of 20 and a grab offset
// of 5, y 65 gives item 10.
int VerticalScrollbar::TopAt(int iY) const
{
    const int iTop = m_fRatio > 0.0f ? static_cast<int>(static_cast<float>(iY - m_iGrabOffset - m_iTrackTop) / m_fRatio) : 0;
    return ClampTop(iTop);
}

// The offsets widen the bar on both sides, bounds excluded: width 16 and offset 30 accept x from
// -29 to 45.
bool VerticalScrollbar::InActiveZone(UIPoint p) const
{
    const UIPoint a = m_kTemplate.activeZoneOffset;
    return -a.x < p.x && p.x < GetWidth() + a.x && -a.y < p.y && p.y < GetHeight() + a.y;
}

bool VerticalScrollbar::OnLeftButtonDown(UIPoint p)
{
    if (m_spThumb && m_spThumb->HitTest(p)) {
        // Must be set before TopAt, which subtracts it so that the thumb does not jump to the
        // pointer.
        m_iGrabOffset = p.y - m_spThumb->GetPosition().y;
        m_iDragTop = TopAt(p.y);
        m_bDragging = m_bInsideZone = true;
        m_iLastAction = ACTION_THUMB;
        return true;
    }
    if (m_spUp && m_spUp->HitTest(p)) {
        m_spUp->DispatchLeftButtonDown(p);
        m_iTop = ClampTop(m_iTop - m_iStep);
        m_iLastAction = ACTION_UP;
    } else if (m_spDown && m_spDown->HitTest(p)) {
        m_spDown->DispatchLeftButtonDown(p);
        m_iTop = ClampTop(m_iTop + m_iStep);
        m_iLastAction = ACTION_DOWN;
    } else if (m_spThumb && p.y < m_spThumb->GetPosition().y) {
        m_iTop = ClampTop(m_iTop - m_iPage);
        m_iLastAction = ACTION_PAGE_UP;
    } else {
        // Also reached when there is no thumb, so a click on the bare gutter then pages down.
        m_iTop = ClampTop(m_iTop + m_iPage);
        m_iLastAction = ACTION_PAGE_DOWN;
    }
    PlaceThumb();
    return true;
}

void VerticalScrollbar::OnMouseMove(UIPoint p)
{
    if (!m_bDragging)
        return;
    // Leaving the zone makes GetTop fall back to the committed top, so the thumb snaps back;
    // returning resumes the drag.
    m_bInsideZone = InActiveZone(p);
    if (m_bInsideZone)
        m_iDragTop = TopAt(p.y);
    PlaceThumb();
}

void VerticalScrollbar::OnButtonUp(UIPoint p)
{
    if (m_bDragging) {
        // Released outside the zone, the drag is dropped and the old top stays.
        if (InActiveZone(p))
            m_iTop = m_iDragTop;
        m_iGrabOffset = 0;
        m_bDragging = m_bInsideZone = false;
        PlaceThumb();
    }
    if (m_spUp)
        m_spUp->SetPressed(false);
    if (m_spDown)
        m_spDown->SetPressed(false);
}

void VerticalScrollbar::Update()
{
    ForEachPart([](UIControl& kPart) { kPart.UpdateFlash(); });
}

void VerticalScrollbar::Draw(UIOverlay* pkOverlay)
{
    ForEachPart([pkOverlay](UIControl& kPart) { kPart.DrawIfVisible(pkOverlay); });
}

void VerticalScrollbar::Refresh()
{
    ForEachPart([](UIControl& kPart) { kPart.Refresh(); });
}

void VerticalScrollbar::ApplyAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetAlpha(fAlpha); });
}

void VerticalScrollbar::ApplyScreenOrigin(UIPoint kOrigin)
{
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

void VerticalScrollbar::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    // Part positions are relative to the bar, so a move changes their origin and the same position
    // is applied again on top of it.
    ForEachPart([kBase](UIControl& kPart) {
        kPart.SetScreenOrigin(kBase);
        kPart.SetPosition(kPart.GetPosition());
    });
}

void VerticalScrollbar::ApplySize(UISize kSize)
{
    if (m_spGutter)
        m_spGutter->SetSize(UISize{m_spGutter->GetWidth(), kSize.height});
    SetHitRect(UIRect{0, 0, kSize.height, kSize.width});
    Layout(kSize.height);
}

int VerticalScrollbar::GetMinHeight() const { return m_spGutter ? m_spGutter->GetMinHeight() : 0; }
