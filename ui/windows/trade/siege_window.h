#pragma once

#include <cstdint>

#include "ui/framework/factory/ui_window.h"
#include "ui/manager/core/siege_display.h"

// The siege weapon's window (template "siege"): its buttons, ammunition list
// and labels change with the weapon.
class SiegeWindow : public UIWindow, public SiegeDisplay {
public:
    enum Control : int {
        kAmmunitionList = 1000,
        kPicture = 1001,
        kModeButton = 1100,
        kFireButton = 1101,
        kAimDown = 1102,
        kAimUp = 1103,
        kReleaseButton = 1104,
        kFirstSwingLabel = 1105,
        kLastSwingLabel = 1107,
    };
    enum Event : int {
        kEventNoAmmunition = 156,
        kEventFire = 158,
        kEventSwing = 159,
        kEventMove = 163,
        kEventLoadAmmunition = 164,
    };

    SiegeWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void SetSiegeWeapon(int32_t iMode, int32_t iKind) override;
    void SetSiegeMoving(bool bMoving) override;
    // The helper's timer shows on the second picture.
    void ShowSiegeTimer(int iTimer) override { SetSiegePicture(iTimer == kHelperTimer); }
    void SetSiegePicture(bool bSecond);
    void OnControlClick(UIControl* pkControl) override;

    int32_t GetWeaponKind() const { return m_iKind; }
    bool IsMoving() const { return m_bMoving; }
    bool ShowsSecondPicture() const { return m_bSecondPicture; }

private:
    void Show(int iControlId, bool bShown);
    // How full a siege timer of the data store is (0 to 1).
    float TimerFill(const char* pcName) const;

    int32_t m_iKind = 38;
    int32_t m_iMode = 1;
    bool m_bMoving = false;
    bool m_bSecondPicture = false;
};
