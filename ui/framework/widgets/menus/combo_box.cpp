/*
 * Two controls here own a few buttons and a drop-down menu and route the mouse to them by hand.
 * The hit rectangle gates all input: it covers only the closed control at first, grows over the
 * list when the menu opens and shrinks again when it closes. A press goes to the open menu first
 * and to the buttons after that; the control then reads the menu's highlighted row as its
 * selection and tells its window. Drawing, alpha and moves are passed on to whichever parts exist,
 * since a part may be null.
 */
#include "ui/framework/widgets/menus/combo_box.h"

#include <algorithm>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/menus/menu.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

std::unique_ptr<Button> MakeButton(WidgetFactory& kFactory, const TemplateName& kName, int iId, UIPoint kAt)
{
    return kFactory.CreateButton(kName.c_str(), iId, kAt, "", nullptr, 0, -1, nullptr, nullptr);
}

// A part that is null counts as size zero, so the constructors can lay out the rest without
// special cases.
int WidthOf(const UIControl* pkControl) { return pkControl ? pkControl->GetWidth() : 0; }
int HeightOf(const UIControl* pkControl) { return pkControl ? pkControl->GetHeight() : 0; }

// The hit rectangle of an open menu below the control: the list receives the
// mouse too.
UIRect OpenHit(const UIControl& kControl, const Menu& kMenu, UIPoint kMenuOffset)
{
    // Bottom comes before right in the rectangle. With 5 rows of 20, an offset of (30, 2), a
    // control 120 by 24 and a menu 100 wide, the bottom is 5 * 20 + 2 + 24 = 126 and the right is
    // max(120, 100 + 30) = 130.
    return UIRect{0, 0, kMenu.GetEntryCount() * kMenu.GetRowHeight() + kMenuOffset.y + kControl.GetHeight(),
                  std::max(kControl.GetWidth(), kMenu.GetMenuWidth() + kMenuOffset.x)};
}

}  // namespace

// The base starts at size zero because the size is known only once the buttons exist. A label of
// 100 by 20 and an arrow of 16 by 24 give a control of 116 by 24. The template is kept by
// reference and must outlive the control.
ComboBox::ComboBox(UIPoint kPosition, const ComboBoxTemplate& kTemplate, WidgetFactory& kFactory, int iControlId,
                   UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, 0, 0, 0, pkWindow), m_kTemplate(kTemplate)
{
    m_spLabelButton = MakeButton(kFactory, kTemplate.labelButtonTemplate, kLabelButtonId, UIPoint{0, 0});
    int iWidth = WidthOf(m_spLabelButton.get());
    int iHeight = HeightOf(m_spLabelButton.get());
    // The arrow's offset counts from the label's right edge, so the label has to be built and
    // measured before it.
    m_spDownButton = MakeButton(kFactory, kTemplate.downButtonTemplate, kDownButtonId,
                                UIPoint{kTemplate.buttonOffset.x + iWidth, kTemplate.buttonOffset.y});
    iWidth += WidthOf(m_spDownButton.get());
    iHeight = std::max(iHeight, HeightOf(m_spDownButton.get()));
    SetSize(UISize{iWidth, iHeight});
    // The list hangs below the taller of the two buttons, hence the menu is created after both
    // heights are known.
    m_spMenu = kFactory.CreateMenu(kTemplate.menuTemplate.c_str(), UIPoint{kTemplate.menuOffset.x,
                                                                          kTemplate.menuOffset.y + iHeight},
                                 kMenuId, nullptr);
    SetHitRect(UIRect{0, 0, iHeight, iWidth});
}

// Defined here, where Button and Menu are complete types; the header only declares them, and
// unique_ptr needs the full type to delete its object.
ComboBox::~ComboBox() = default;

void ComboBox::AddEntry(const char* pcText)
{
    if (m_spMenu)
        m_spMenu->AddEntry(pcText, false);
}

void ComboBox::Clear()
{
    if (m_spMenu)
        m_spMenu->Clear();
}

int ComboBox::GetEntryCount() const { return m_spMenu ? m_spMenu->GetEntryCount() : 0; }

// Sets the choice from code: label, highlight and stored index change together, and the window is
// not told.
void ComboBox::SetSelection(int iIndex)
{
    // This also covers a null menu: the entry count is then 0, every index is refused and the menu
    // is not touched below.
    if (iIndex < 0 || iIndex >= GetEntryCount())
        return;
    if (m_spLabelButton)
        m_spLabelButton->SetLabelText(m_spMenu->GetEntryText(iIndex));
    m_spMenu->SetHighlighted(iIndex);
    m_iSelected = iIndex;
}

// The menu must exist; OnLeftButtonDown checks that before it calls. Shrinking the hit rectangle
// lets presses where the list was fall through to OnLeftButtonDown's false result.
void ComboBox::CloseMenu()
{
    m_spMenu->Close();
    SetHitRect(UIRect{0, 0, GetHeight(), GetWidth()});
}

// Returns true for every press inside the hit rectangle, even one that lands on no part, and false
// for the others.
bool ComboBox::OnLeftButtonDown(UIPoint kPoint)
{
    if (!GetHitRect().Contains(kPoint))
        return false;
    UIWindowBase* pkWindow = GetWindow();
    // The open list is tested before the buttons, so it wins where they overlap.
    if (m_spMenu && m_spMenu->IsOpen() && m_spMenu->HitTest(kPoint)) {
        // The menu moves its highlight to the pressed row during this call; the label text and the
        // index read below depend on that.
        m_spMenu->DispatchLeftButtonDown(kPoint);
        if (m_spLabelButton)
            m_spLabelButton->SetLabelText(m_spMenu->GetSelectedText());
        m_iSelected = m_spMenu->GetHighlighted();
        // The list is closed before the window hears of the choice, so a handler finds the new
        // index, the new label and a closed menu. It is called even when the same entry is chosen
        // again.
        CloseMenu();
        if (pkWindow)
            pkWindow->OnControlSelectionChanged(this, m_iSelected);
    } else if (m_spMenu && ((m_spDownButton && m_spDownButton->HitTest(kPoint)) ||
                            (m_spLabelButton && m_spLabelButton->HitTest(kPoint)))) {
        // Either button toggles the list.
        if (m_spMenu->IsOpen()) {
            CloseMenu();
        } else {
            m_spMenu->Open(m_spMenu->GetPosition());
            // Without the larger rectangle, presses and moves over the list would fail the test
            // against GetHitRect.
            SetHitRect(OpenHit(*this, *m_spMenu, m_kTemplate.menuOffset));
        }
    }
    // The click is reported after any selection change, and also for a press that only opened or
    // closed the list.
    if (pkWindow)
        pkWindow->OnControlClicked(this);
    return true;
}

void ComboBox::OnMouseMove(UIPoint kPoint)
{
    if (GetHitRect().Contains(kPoint) && m_spMenu && m_spMenu->IsOpen() && m_spMenu->HitTest(kPoint))
        m_spMenu->DispatchMouseMove(kPoint);
}

void ComboBox::Draw(UIOverlay* pkOverlay)
{
    // The menu is visited last, so an open list is drawn over the buttons.
    ForEachPart([pkOverlay](UIControl& kPart) { kPart.DrawIfVisible(pkOverlay); });
}

void ComboBox::Refresh()
{
    if (m_spLabelButton)
        m_spLabelButton->Refresh();
    if (m_spDownButton)
        m_spDownButton->Refresh();
}

// The body can stay in this file because only this file uses the template. The casts give the
// braced list one common element type.
template <class Visit>
void ComboBox::ForEachPart(Visit&& kVisit)
{
    for (UIControl* pkPart : {static_cast<UIControl*>(m_spLabelButton.get()),
                              static_cast<UIControl*>(m_spDownButton.get()), static_cast<UIControl*>(m_spMenu.get())})
        if (pkPart)
            kVisit(*pkPart);
}

void ComboBox::ApplyAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetAlpha(fAlpha); });
}

void ComboBox::ApplyTextAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetTextAlpha(fAlpha); });
}

// Parts hold positions relative to this control, so their origin is its top left corner on screen:
// origin (100, 50) and position (10, 20) give (110, 70).
void ComboBox::ApplyScreenOrigin(UIPoint kOrigin)
{
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

// Builds on the position passed in, not on GetPosition(), while the origin stays the stored one.
void ComboBox::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

ExpandableMenu::ExpandableMenu(UIPoint kPosition, const ExpandableMenuTemplate& kTemplate, WidgetFactory& kFactory,
                               int iControlId, UIWindowBase* pkWindow)
    : UIControl(kPosition, iControlId, 0, 0, 0, pkWindow), m_kTemplate(kTemplate)
{
    m_spTitleButton = MakeButton(kFactory, kTemplate.titleButtonTemplate, kTitleButtonId, UIPoint{0, 0});
    const int iWidth = WidthOf(m_spTitleButton.get());
    const int iHeight = HeightOf(m_spTitleButton.get());
    // Only the title counts towards the control's size; the buttons to its right are covered by
    // the hit rectangle instead.
    SetSize(UISize{iWidth, iHeight});
    m_spOpenButton = MakeButton(kFactory, kTemplate.openButtonTemplate, kOpenButtonId,
                                UIPoint{kTemplate.openButtonOffset.x + iWidth, kTemplate.openButtonOffset.y});
    m_spCloseButton = MakeButton(kFactory, kTemplate.closeButtonTemplate, kCloseButtonId,
                                 UIPoint{kTemplate.closeButtonOffset.x + iWidth, kTemplate.closeButtonOffset.y});
    // The control starts closed, with just the open button showing.
    if (m_spCloseButton)
        m_spCloseButton->SetVisible(false);
    m_spMenu = kFactory.CreateMenu(kTemplate.menuTemplate.c_str(),
                                 UIPoint{kTemplate.menuOffset.x, kTemplate.menuOffset.y + iHeight}, kMenuId, nullptr);
    // The buttons sit right of the title: the closed hit rectangle takes them
    // in, so they can be pressed.
    m_kClosedHit = UIRect{0, 0, iHeight, iWidth};
    for (const Button* pkButton : {m_spOpenButton.get(), m_spCloseButton.get()})
        if (pkButton) {
            // With a title of 100 by 20 and a button of 16 by 24 at (104, 2), the bottom becomes
            // max(20, 26) = 26 and the right becomes max(100, 120) = 120.
            m_kClosedHit.bottom = std::max(m_kClosedHit.bottom, pkButton->GetPosition().y + pkButton->GetHeight());
            m_kClosedHit.right = std::max(m_kClosedHit.right, pkButton->GetPosition().x + pkButton->GetWidth());
        }
    SetHitRect(m_kClosedHit);
}

ExpandableMenu::~ExpandableMenu() = default;

int ExpandableMenu::GetEntryCount() const { return m_spMenu ? m_spMenu->GetEntryCount() : 0; }

template <class Visit>
void ExpandableMenu::ForEachPart(Visit&& kVisit)
{
    for (UIControl* pkPart :
         {static_cast<UIControl*>(m_spTitleButton.get()), static_cast<UIControl*>(m_spOpenButton.get()),
          static_cast<UIControl*>(m_spCloseButton.get()), static_cast<UIControl*>(m_spMenu.get())})
        if (pkPart)
            kVisit(*pkPart);
}

// Keeps the menu, the hit rectangle and the two buttons in step. The menu must exist, which
// OnLeftButtonDown has checked by then.
void ExpandableMenu::SetOpen(bool bOpen)
{
    if (bOpen) {
        m_spMenu->Open(m_spMenu->GetPosition());
        const UIRect kList = OpenHit(*this, *m_spMenu, m_kTemplate.menuOffset);
        // The closed rectangle is the lower bound, so the close button can still be pressed when
        // the list is narrower or shorter than the button row.
        SetHitRect(UIRect{0, 0, std::max(kList.bottom, m_kClosedHit.bottom), std::max(kList.right, m_kClosedHit.right)});
    } else {
        m_spMenu->Close();
        SetHitRect(m_kClosedHit);
    }
    if (m_spOpenButton)
        m_spOpenButton->SetVisible(!bOpen);
    if (m_spCloseButton)
        m_spCloseButton->SetVisible(bOpen);
}

bool ExpandableMenu::OnLeftButtonDown(UIPoint kPoint)
{
    // Reset before the hit test, so a press outside the control drops the last choice too.
    m_iSelected = -1;
    if (!GetHitRect().Contains(kPoint))
        return false;
    UIWindowBase* pkWindow = GetWindow();
    if (m_spMenu && m_spMenu->IsOpen() && m_spMenu->HitTest(kPoint)) {
        m_spMenu->DispatchLeftButtonDown(kPoint);
        // Read after the dispatch, which moves the highlight. Unlike in the combo box, the list is
        // not closed here.
        m_iSelected = m_spMenu->GetHighlighted();
        if (pkWindow)
            pkWindow->OnControlSelectionChanged(this, m_iSelected);
    } else if (m_spMenu && !m_spMenu->IsOpen() && m_spOpenButton && m_spOpenButton->HitTest(kPoint)) {
        // The menu's open state decides which button counts, so the two may share one spot.
        SetOpen(true);
    } else if (m_spMenu && m_spMenu->IsOpen() && m_spCloseButton && m_spCloseButton->HitTest(kPoint)) {
        SetOpen(false);
    }
    if (pkWindow)
        pkWindow->OnControlClicked(this);
    return true;
}

void ExpandableMenu::OnMouseMove(UIPoint kPoint)
{
    if (GetHitRect().Contains(kPoint) && m_spMenu && m_spMenu->IsOpen() && m_spMenu->HitTest(kPoint))
        m_spMenu->DispatchMouseMove(kPoint);
}

void ExpandableMenu::Draw(UIOverlay* pkOverlay)
{
    // The menu comes last here too and covers the buttons where they overlap.
    ForEachPart([pkOverlay](UIControl& kPart) { kPart.DrawIfVisible(pkOverlay); });
}

void ExpandableMenu::Refresh()
{
    for (Button* pkButton : {m_spTitleButton.get(), m_spOpenButton.get(), m_spCloseButton.get()})
        if (pkButton)
            pkButton->Refresh();
}

void ExpandableMenu::ApplyAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetAlpha(fAlpha); });
}

void ExpandableMenu::ApplyTextAlpha(float fAlpha)
{
    ForEachPart([fAlpha](UIControl& kPart) { kPart.SetTextAlpha(fAlpha); });
}

void ExpandableMenu::ApplyScreenOrigin(UIPoint kOrigin)
{
    // The same rule as in the combo box: the parts' origin is this control's corner on screen.
    const UIPoint kBase = kOrigin + GetPosition();
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}

void ExpandableMenu::ApplyPosition(UIPoint kPosition)
{
    const UIPoint kBase = GetScreenOrigin() + kPosition;
    ForEachPart([kBase](UIControl& kPart) { kPart.SetScreenOrigin(kBase); });
}
