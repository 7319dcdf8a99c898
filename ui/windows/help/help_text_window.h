#pragma once

#include <string>

#include "ui/framework/factory/ui_window.h"

class CheckBox;
class Label;
class TextArea;

// The help text window (template "help", window id 51): a topic in a text
// area whose links load the linked topic, a title and the check box that
// decides whether the service's numbered tips are shown.
class HelpTextWindow : public UIWindow {
public:
    enum ControlId : int { kTextArea = 1000, kTipsCheck = 1001, kTitle = 1003 };
    static constexpr int kWindowId = 51;

    // `loadTopic` loads a topic of the help file into this window's text.
    HelpTextWindow(const WindowDef& def, UITemplateStore& store, bool (*loadTopic)(const char* topic));

    void SetTitle(const std::string& text);
    void SetTipsCheck(bool on);
    bool GetTipsCheck() const;

    void OnControlClick(UIControl* control) override;
    void HandleMouseWheel(UIPoint point, int notches) override;

private:
    TextArea* m_text = nullptr;
    Label* m_title = nullptr;
    CheckBox* m_tips = nullptr;
    bool (*m_loadTopic)(const char* topic);
};
