#pragma once

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/factory/template_widget_factory.h"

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
    void AddResizeHandle(int iControlId, int iWidth, int iHeight, uint32_t uiAlignment);
    UIControl* AddDecoration(const char* pcTemplate, int iControlId, UIPoint kPosition, uint32_t uiAlignment);

    const WindowDef& m_kDef;
    // What the window's controls are built with; the lists and trees among
    // them keep it to build their rows.
    TemplateWidgetFactory m_kFactory;
};
