#pragma once

#include "ui/framework/core/ui_window_base.h"

struct WindowDef;
class UITemplateStore;

// A window built from a window template: its controls, the resize handles
// and decoration buttons the template asks for; control clicks become UI
// events of the window's id.
class UIWindow : public UIWindowBase {
public:
    UIWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;

    const WindowDef& GetDefinition() const { return m_kDef; }

private:
    void AddResizeHandle(UITemplateStore& kStore, int iControlId, int iWidth, int iHeight, uint32_t uiAlignment);
    UIControl* AddDecoration(UITemplateStore& kStore, const char* pcTemplate, int iControlId, UIPoint kPosition,
                             uint32_t uiAlignment);

    const WindowDef& m_kDef;
};
