/*
 * Adapts one window to the siege weapon in use and turns clicks on it into UI events.
 * SetSiegeWeapon takes a layout from SiegeLayoutFor and shows or hides controls by id, while
 * SetSiegeMoving and SetSiegePicture keep the two flags that OnControlClick reads later. Those
 * flags decide what a move click reports and whether a fire click becomes a swing.
 */
#include "ui/windows/trade/siege_window.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/windows/trade/emblem_and_siege.h"
#include "util/string_table.h"

SiegeWindow::SiegeWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

void SiegeWindow::Show(int iControlId, bool bShown)
{
    // An id the window has no control for is passed over, so a layout may name controls that a
    // template leaves out.
    if (UIControl* pkControl = FindControlById(iControlId))
        pkControl->SetVisible(bShown);
}

void SiegeWindow::SetSiegeWeapon(int32_t iMode, int32_t iKind)
{
    m_iMode = iMode;
    m_iKind = iKind;
    const SiegeLayout kLayout = SiegeLayoutFor(iKind, iMode != 0);
    // Picture 0 keeps the flag as the previous weapon or timer left it; 2 selects the second
    // picture and other values the first.
    if (kLayout.picture != 0)
        SetSiegePicture(kLayout.picture == 2);
    if (auto* pkFire = dynamic_cast<Button*>(FindControlById(kFireButton)))
        pkFire->SetLabelText(GetGameText(kLayout.fireLabel, kLayout.fireLabelId));
    Show(kModeButton, kLayout.modeButton);
    Show(kAimDown, kLayout.aimButtons);
    Show(kAimUp, kLayout.aimButtons);
    Show(kReleaseButton, kLayout.releaseButton);
    Show(kAmmunitionList, kLayout.ammunitionList);
    for (int iLabel = kFirstSwingLabel; iLabel <= kLastSwingLabel; ++iLabel)
        Show(iLabel, kLayout.swingLabels);
}

void SiegeWindow::SetSiegeMoving(bool bMoving)
{
    // The flag starts false, so a first call with false returns here and the button keeps the
    // label it already has.
    if (bMoving == m_bMoving)
        return;
    m_bMoving = bMoving;
    if (auto* pkMode = dynamic_cast<Button*>(FindControlById(kModeButton)))
        pkMode->SetLabelText(bMoving ? GetGameText("STOP", 1888) : GetGameText("MOVE", 1889));
}

void SiegeWindow::SetSiegePicture(bool bSecond)
{
    // provisional: the full version also shows the interface data's first or second siege picture in control 1001;
    // the two pictures (their files, images or data-store keys) are named nowhere, so only the flag is kept
    m_bSecondPicture = bSecond;
}

float SiegeWindow::TimerFill(const char* pcName) const
{
    InterfaceHost* pkHost = GetInterfaceHost();
    InterfaceDataStore* pkStore = pkHost ? pkHost->GetDataStore() : nullptr;
    const ProgressValue* pkTimer = pkStore ? pkStore->FindNumber(pcName) : nullptr;
    // A missing host, store or value gives 0, and so does a maximum of 0, which could not be
    // divided by. A value of 30 with a maximum of 60 gives 0.5.
    return pkTimer && pkTimer->maximum > 0.0f ? pkTimer->value / pkTimer->maximum : 0.0f;
}

void SiegeWindow::OnControlClick(UIControl* pkControl)
{
    const int iId = pkControl->GetControlId();
    if (pkControl->GetClickEvent() == kEventMove) {
        // The last argument is the state at the time of the click. The flag itself changes only
        // when SetSiegeMoving is called.
        PostUIEvent(GetWindowId(), iId, kEventMove, 0, m_bMoving ? 1 : 0);
        return;
    }
    // A swing's power is how closely the helper's bar follows the weapon's.
    if (pkControl->GetClickEvent() == kEventFire && m_bSecondPicture) {
        PostUIEvent(GetWindowId(), iId, kEventSwing, 0,
                    SiegeSwingPower(TimerFill("siege_timer"), TimerFill("siege_helper_timer")));
        return;
    }
    // A fire click while the first picture is selected also ends up here and gets the base class's
    // handling.
    if (iId != kAmmunitionList || !pkControl->IsVisible()) {
        UIWindow::OnControlClick(pkControl);
        return;
    }
    int iDragKind = -1;
    const int iSlot = IFM_GetDraggedObject(&iDragKind);
    if (iSlot >= 0)
        PostUIEvent(GetWindowId(), kAmmunitionList, kEventLoadAmmunition, iSlot, 0);
    else
        PostUIEvent(GetWindowId(), kAmmunitionList, kEventNoAmmunition, 0, 0);
}
