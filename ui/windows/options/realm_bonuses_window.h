#pragma once

#include "ui/framework/factory/ui_window.h"

// The realm bonuses (template "realm_bonuses"): showing it colours the
// window's realm value by the player's realm.
class RealmBonusesWindow : public UIWindow {
public:
    RealmBonusesWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void ApplyVisible(bool bVisible) override;
};
