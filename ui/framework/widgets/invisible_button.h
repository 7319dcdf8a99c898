/*
 * Declares a control that draws nothing itself and turns presses inside its hit rectangle into
 * window notifications, with the click event number given at construction.
 */
#pragma once

#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_control.h"

// A control without picture whose whole area is pressable.
class InvisibleButton : public UIControl {
public:
    InvisibleButton(UIPoint kPosition, int iWidth, int iHeight, int iControlId, int iClickEvent,
                    UIWindowBase* pkWindow, uint32_t uiAlignment);

    bool OnLeftButtonDown(UIPoint kPoint) override;
    bool OnRightButtonDown(UIPoint kPoint) override;
    void OnShiftLeftButtonDown(UIPoint kPoint) override;
    void ApplySize(UISize kSize) override;
    int GetControlType() const override { return CONTROL_TYPE_INVISIBLE_BUTTON; }
};
