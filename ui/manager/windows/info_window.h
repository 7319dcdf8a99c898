#pragma once

#include "ui/framework/factory/ui_window.h"

class TextArea;

// The "info" window: a page of text (a service information page or a list a
// chat command prints) whose text area scrolls with the mouse wheel.
class InfoWindow : public UIWindow {
public:
    static constexpr int kTextControl = 1001;

    InfoWindow(const WindowDef& kDef, UITemplateStore& kStore);

    // One line per notch: a turn away from the user (positive) towards the
    // first line, which it never passes; a turn towards the user towards the
    // last page. Only over an enabled text area.
    void HandleMouseWheel(UIPoint kLocal, int iNotches) override;

private:
    TextArea* m_pkText = nullptr;
};
