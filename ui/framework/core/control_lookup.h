#pragma once

#include "ui/framework/core/ui_control.h"
#include "ui/framework/core/ui_window_base.h"

// A window's control by id, when it has the expected control type; none
// otherwise (a window goes without a control its template lacks).
template <class Control>
Control* FindControlOfType(const UIWindowBase& kWindow, int iId, int iType) {
    UIControl* pkControl = kWindow.FindControlById(iId);
    return pkControl != nullptr && pkControl->GetControlType() == iType ? static_cast<Control*>(pkControl) : nullptr;
}

// Shows and enables a control, or hides and disables it; none is skipped.
inline void ShowAndEnable(UIControl* pkControl, bool bOn) {
    if (pkControl == nullptr) return;
    pkControl->SetVisible(bOn);
    pkControl->SetDisabled(!bOn);
}
