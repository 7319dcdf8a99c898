#pragma once

#include "ui/framework/factory/ui_window.h"

class TextArea;

// The "interact" window: the text a character speaks to the player, whose
// bracketed keywords are links; a click on one reports the keyword's number.
class InteractWindow : public UIWindow {
public:
    static constexpr int kTextControl = 1000;
    static constexpr int kKeywordEvent = 121;
    // Controls 1500 to 1504 post nothing in this window.
    static constexpr int kFirstSilentControl = 1500;
    static constexpr int kLastSilentControl = 1504;

    InteractWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;

private:
    TextArea* m_pkText = nullptr;
};
