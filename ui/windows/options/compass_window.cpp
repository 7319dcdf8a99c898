/*
 * Passes alpha and position on to two compass controls and shows at most one of them, picked by
 * the mode.
 */
#include "ui/windows/options/compass_window.h"

#include "ui/framework/core/control_types.h"

CompassWindow::CompassWindow(const WindowDef& kDef, UITemplateStore& kStore) : UIWindow(kDef, kStore) {}

UIControl* CompassWindow::Compass(int iControlId) const
{
    UIControl* pkControl = FindControlById(iControlId);
    // An id held by another kind of control counts as missing, so callers only test for null.
    return pkControl && pkControl->GetControlType() == CONTROL_TYPE_COMPASS ? pkControl : nullptr;
}

void CompassWindow::ApplyAlpha(float fAlpha)
{
    for (int iId : {kFirstCompass, kSecondCompass})
        if (UIControl* pkCompass = Compass(iId))
            pkCompass->SetAlpha(fAlpha);
}

void CompassWindow::ApplyPosition(UIPoint kPosition)
{
    // The hidden compass is moved too, so a later mode switch finds it in place.
    for (int iId : {kFirstCompass, kSecondCompass})
        if (UIControl* pkCompass = Compass(iId))
            pkCompass->SetScreenOrigin(kPosition);
}

void CompassWindow::SetCompassMode(int iMode)
{
    for (int iId : {kFirstCompass, kSecondCompass})
        if (UIControl* pkCompass = Compass(iId))
            pkCompass->SetVisible(false);
    UIControl* pkShown = iMode == 0 ? Compass(kFirstCompass) : iMode == 1 ? Compass(kSecondCompass) : nullptr;
    // With no compass to show, the window keeps its size, but the mode is still recorded.
    if (pkShown) {
        pkShown->SetVisible(true);
        SetSize(pkShown->GetSize());
    }
    m_iMode = iMode;
}
