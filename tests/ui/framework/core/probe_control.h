/*
 * Provides a control for window tests that turns each input call into a line of text, so a test
 * can compare which events arrived, in what order and at which point. Presses also return a
 * settable answer, which lets a test play a control that declines them.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/framework/core/ui_control.h"

// A control that hits over its whole size and records what reaches it.
class ProbeControl : public UIControl {
public:
    ProbeControl(UIPoint kPosition, int iId, int iWidth, int iHeight, uint32_t uiAlignment = 0,
                 UIWindowBase* pkWindow = nullptr, bool bHits = true)
        : UIControl(kPosition, iId, iWidth, iHeight, uiAlignment, pkWindow)
    {
        if (bHits)
            SetHitRect(UIRect{0, 0, iHeight, iWidth});
    }

    int GetControlType() const override { return 0; }
    int GetMinWidth() const override { return minWidth; }
    int GetMinHeight() const override { return minHeight; }
    void OnMouseMove(UIPoint p) override { Log("move", p); }
    bool OnLeftButtonDown(UIPoint p) override
    {
        Log("left", p);
        return handles;
    }
    bool OnRightButtonDown(UIPoint p) override
    {
        Log("right", p);
        return handles;
    }
    void OnShiftLeftButtonDown(UIPoint p) override { Log("shift-left", p); }
    void OnShiftRightButtonDown(UIPoint p) override { Log("shift-right", p); }
    void OnButtonUp(UIPoint p) override { Log("up", p); }
    // Only notes the requested size; a test reads the sequence in appliedSizes.
    void ApplySize(UISize kSize) override { appliedSizes.push_back(kSize); }

    void Log(const char* pcWhat, UIPoint p)
    {
        // Gives entries such as "left 10,10", with the point exactly as the caller passed it.
        events.push_back(std::string(pcWhat) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }

    std::vector<std::string> events;
    std::vector<UISize> appliedSizes;
    bool handles = true;
    int minWidth = 0;
    int minHeight = 0;
};
