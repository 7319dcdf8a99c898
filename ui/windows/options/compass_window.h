#pragma once

#include "ui/framework/factory/ui_window.h"

// The compass (template "compass"): one of two compass controls shown by
// the compass mode.
class CompassWindow : public UIWindow {
public:
    enum ControlId : int {
        kFirstCompass = 1000,
        kSecondCompass = 1001,
    };

    CompassWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void ApplyAlpha(float fAlpha) override;
    void ApplyPosition(UIPoint kPosition) override;

    // Mode 0 shows the first compass, 1 the second, any other neither; the
    // window takes the shown compass's size.
    void SetCompassMode(int iMode);
    int GetCompassMode() const { return m_iMode; }

private:
    UIControl* Compass(int iControlId) const;

    int m_iMode = 0;
};
