/*
 * Shows a row of overlapping tab buttons above a frame and switches the window's controls along
 * with the selected tab. The constructor creates the buttons and the frame as children placed
 * relative to the control; position, origin and alpha changes are passed on to them. A click goes
 * through OnLeftButtonDown to SelectTab, which latches one button, shows the controls listed under
 * its tab, hides those of the others and then notifies the window. The control starts without a
 * window, and until it has one only the buttons change.
 */
#include "ui/framework/widgets/tabs_control.h"

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/widget_factory.h"

TabsControl::TabsControl(WidgetFactory& kFactory, UIPoint kPosition, int iControlId, int iWidth, int iHeight,
                         uint32_t uiAlignment, const std::map<int, std::string>& kTabNames,
                         const std::multimap<int, int>& kTabControls, const TabsTemplate& kTemplate)
    : UIControl(kPosition, iControlId, iWidth, iHeight, uiAlignment, nullptr),
      m_kTemplate(kTemplate),
      m_pkButtonTemplate(kFactory.Templates().FindTemplate<ButtonTemplate>(kTemplate.tabButtonTemplate.c_str())),
      m_kTabControls(kTabControls)
{
    // Children sit at positions relative to the control; their screen origin
    // is the control's screen point.
    for (const auto& [iIndex, kName] : kTabNames) {
        // Indices outside the array are skipped. The rest keep their own slot, so a missing tab
        // leaves a gap in the row.
        if (iIndex < 0 || iIndex >= kMaxTabs || m_aspButtons[iIndex])
            continue;
        m_aspButtons[iIndex] = kFactory.CreateButton(kTemplate.tabButtonTemplate.c_str(), kTabButtonId,
                                                   UIPoint{iIndex * TabStep(), 0}, kName.c_str(), nullptr, 0, -1,
                                                   nullptr, nullptr);
        if (!m_aspButtons[iIndex])
            continue;
        m_aspButtons[iIndex]->SetLatched(true);
        // The map is walked in ascending order, so this ends as the highest tab that got a button.
        m_iLastTab = iIndex;
    }
    int iTop = 0;
    // The frame begins under the lower edge of the tabs: buttons 30 high with an offset of 4 put
    // it at 26, and it gets the remaining height.
    if (m_pkButtonTemplate)
        iTop = m_pkButtonTemplate->size.y - kTemplate.tabYOffset;
    m_spFrame = kFactory.CreateFullResizeImage(kTemplate.controlAreaFullResizeImageTemplate.c_str(), kFrameId,
                                             UIPoint{0, iTop}, iHeight - iTop, iWidth, 0);
}

TabsControl::~TabsControl() = default;

int TabsControl::TabStep() const
{
    // Less than a button's width, so neighbours overlap: 100 wide with an offset of 10 gives a
    // step of 90. Without a template the step is 0 and the tabs share one place.
    return m_pkButtonTemplate ? m_pkButtonTemplate->size.x - m_kTemplate.tabXOffset : 0;
}

Button* TabsControl::GetTabButton(int iIndex) const
{
    return iIndex >= 0 && iIndex < kMaxTabs ? m_aspButtons[iIndex].get() : nullptr;
}

// Visits the buttons that exist and then the frame, so callers need no null checks.
template <class Visit>
void TabsControl::ForEachPart(Visit&& kVisit)
{
    for (auto& spButton : m_aspButtons)
        if (spButton)
            kVisit(static_cast<UIControl&>(*spButton));
    if (m_spFrame)
        kVisit(static_cast<UIControl&>(*m_spFrame));
}

void TabsControl::SelectTab(int iIndex)
{
    if (!HasTab(iIndex))
        return;
    m_iSelected = iIndex;
    m_aspButtons[iIndex]->SetPressed(true);
    for (int j = 0; j < kMaxTabs; ++j) {
        Button* pkButton = m_aspButtons[j].get();
        if (!pkButton || j == iIndex)
            continue;
        pkButton->SetPressed(false);
        // The overlapped edges of the neighbours do not take clicks.
        UIRect kHit;
        // With buttons 100 wide, an offset of 10, tab 1 selected and tab 3 last, tab 0 takes
        // clicks from 0 to 90, tab 2 from 10 to 90 and tab 3 from 0 to 100. The selected button's
        // rectangle is left alone, as OnLeftButtonDown passes over that button.
        kHit.left = j == iIndex + 1 ? m_kTemplate.tabXOffset : 0;
        kHit.right = j == m_iLastTab ? pkButton->GetWidth() : pkButton->GetWidth() - m_kTemplate.tabXOffset;
        kHit.bottom = pkButton->GetHeight() - m_kTemplate.tabYOffset;
        pkButton->SetHitRect(kHit);
    }
    // The controls are switched before the window is told, so its handler sees the new state. The
    // notice is sent for selections made by code too.
    ApplyTabControls();
    if (UIWindowBase* pkWindow = GetWindow())
        pkWindow->OnControlClicked(this);
}

// Needs a window; both callers check for one. Ids the window does not know are skipped.
void TabsControl::ShowTabControls(int iIndex, bool bShow)
{
    UIWindowBase* pkWindow = GetWindow();
    const auto [kBegin, kEnd] = m_kTabControls.equal_range(iIndex);
    for (auto it = kBegin; it != kEnd; ++it)
        if (UIControl* pkControl = pkWindow->FindControlById(it->second)) {
            pkControl->SetVisible(bShow);
            pkControl->SetDisabled(!bShow);
        }
}

void TabsControl::ApplyTabControls()
{
    if (!GetWindow())
        return;
    // In tab order, so a control listed under several tabs follows the last.
    for (auto it = m_kTabControls.begin(); it != m_kTabControls.end(); it = m_kTabControls.upper_bound(it->first))
        ShowTabControls(it->first, it->first == m_iSelected);
}

void TabsControl::SetTabEnabled(int iIndex, bool bEnabled)
{
    if (!HasTab(iIndex))
        return;
    m_aspButtons[iIndex]->SetDisabled(!bEnabled);
    m_aspButtons[iIndex]->SetVisible(bEnabled);
    // Packs the visible tabs to the left: with a step of 90 and tab 1 of three hidden, tab 2 moves
    // from 180 to 90.
    int k = 0;
    int iFirstVisible = -1;
    for (int j = 0; j < kMaxTabs; ++j) {
        Button* pkButton = m_aspButtons[j].get();
        if (!pkButton || !pkButton->IsVisible())
            continue;
        pkButton->SetPosition(UIPoint{k++ * TabStep(), pkButton->GetPosition().y});
        if (iFirstVisible < 0)
            iFirstVisible = j;
    }
    // When the selected tab is disabled, the first visible one takes over. If none is left, the
    // selection stays and only its controls are hidden.
    const bool bReselect = iIndex == m_iSelected && !bEnabled && iFirstVisible >= 0;
    if (GetWindow() && iIndex == m_iSelected)
        ShowTabControls(iIndex, bEnabled);
    if (bReselect)
        SelectTab(iFirstVisible);
}

void TabsControl::Draw(UIOverlay* pkOverlay)
{
    // The order gives the overlap: the other tabs lie behind the frame, and the selected one is
    // drawn last, over the frame's edge and its neighbours.
    for (int i = 0; i < kMaxTabs; ++i)
        if (m_aspButtons[i] && i != m_iSelected)
            m_aspButtons[i]->DrawIfVisible(pkOverlay);
    if (m_spFrame)
        m_spFrame->DrawIfVisible(pkOverlay);
    if (HasTab(m_iSelected))
        m_aspButtons[m_iSelected]->DrawIfVisible(pkOverlay);
}

bool TabsControl::OnLeftButtonDown(UIPoint kPoint)
{
    for (int i = 0; i < kMaxTabs; ++i) {
        // A click on the selected tab returns false and selects nothing again. Tabs turned off by
        // SetTabEnabled are invisible and drop out here.
        if (i == m_iSelected || !m_aspButtons[i] || !m_aspButtons[i]->IsVisible() ||
            !m_aspButtons[i]->HitTest(kPoint))
            continue;
        SelectTab(i);
        return true;
    }
    return false;
}

void TabsControl::ApplyAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetAlpha(fAlpha); });
}

void TabsControl::ApplyTextAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetTextAlpha(fAlpha); });
}

void TabsControl::ApplyScreenOrigin(UIPoint kOrigin)
{
    // The children's own positions stay relative; only their base moves. Here the origin is new
    // and the position is the stored one, while ApplyPosition combines them the other way round.
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

void TabsControl::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}
