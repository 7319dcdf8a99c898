#pragma once

#include "ui/framework/factory/ui_window.h"

// The command window (template "command"): a shift-click drags a command
// button onto a quick bar.
class CommandWindow : public UIWindow {
public:
    using UIWindow::UIWindow;
    void OnControlShiftClick(UIControl* pkControl) override;
};

// The self-craft window (template "mini_craft"): repair, craft and salvage,
// each also draggable onto a quick bar.
class SelfCraftWindow : public UIWindow {
public:
    using UIWindow::UIWindow;
    void OnControlShiftClick(UIControl* pkControl) override;
};
