#pragma once

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/options/option_values.h"

// The in-game options dialog (template "options_window"): name plates, the
// four volumes, spell effects, shadow casters, clip distances and the three
// quick bars. Volumes apply when chosen; the rest on OK.
class OptionsWindow : public UIWindow {
public:
    enum ControlId : int {
        kNameStyle = 1000,
        kFirstVolume = 1001,  // 1001..1004
        kEffects = 1005,
        kClipPlane = 1006,
        kShadowCasters = 1008,
        kFirstNameCheck = 1009,  // 1009..1015
        kOk = 1016,
        kFirstQuickbarCheck = 1017,  // 1017..1019
        kFigureClip = 1020,
    };

    OptionsWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void OnControlSelectionChanged(UIControl* pkControl, int iSelection) override;
    void ApplyVisible(bool bVisible) override;

    void FillOptionEntries();
    void ShowCurrentOptions();
    void ApplyOptions();

    // The values the controls hold; absent controls give the defaults.
    OptionValues ReadControls() const;
    void ShowValues(const OptionValues& kValues);
};
