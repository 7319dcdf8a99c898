#pragma once

#include "ui/framework/factory/ui_window.h"
#include "ui/windows/small/quiver_rules.h"

class Icon;

// The quiver window ("quiver"): four quiver slots (controls 1000-1003) and
// the highlight (5000) over the active one.
class QuiverWindow : public UIWindow {
public:
    QuiverWindow(const WindowDef& kDef, UITemplateStore& kStore);

    // 1..4 shows the highlight one pixel up and left of the slot; anything
    // else hides it.
    void SetActiveSlot(int iSlot);
    int GetActiveSlot() const { return m_iActiveSlot; }

    void OnControlClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;

private:
    void Apply(const QuiverClick& kClick, UIControl* pkControl);

    UIControl* m_apkSlots[kQuiverSlots] = {};
    UIControl* m_pkHighlight = nullptr;
    int m_iActiveSlot = 0;
};

// Hands the interface's quiver calls the window's highlight.
void ConnectQuiverWindowCalls();
