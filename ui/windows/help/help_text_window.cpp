/*
 * Ties the controls of the help window together, so that a click on a link in the text area loads
 * the linked topic, returns the text to its top and, if the load succeeded, shows the topic's name
 * as the title.
 */
#include "ui/windows/help/help_text_window.h"

#include <algorithm>

#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/text/text_area.h"

HelpTextWindow::HelpTextWindow(const WindowDef& def, UITemplateStore& store, bool (*loadTopic)(const char* topic))
    : UIWindow(def, store), m_loadTopic(loadTopic) {
    // A control that is absent or of another type stays null, which the methods below check before
    // use.
    m_text = dynamic_cast<TextArea*>(FindControlById(kTextArea));
    m_title = dynamic_cast<Label*>(FindControlById(kTitle));
    m_tips = dynamic_cast<CheckBox*>(FindControlById(kTipsCheck));
}

void HelpTextWindow::SetTitle(const std::string& text) {
    if (m_title != nullptr) m_title->SetText(static_cast<int>(text.size()), text.c_str());
}

void HelpTextWindow::SetTipsCheck(bool on) {
    if (m_tips != nullptr) m_tips->SetChecked(on);
}

bool HelpTextWindow::GetTipsCheck() const { return m_tips != nullptr && m_tips->IsChecked(); }

void HelpTextWindow::OnControlClick(UIControl* control) {
    if (control == nullptr || control != m_text || m_text->GetClickedLink() < 0) {
        UIWindow::OnControlClick(control);
        return;
    }
    const std::string* link = m_text->GetLinkText(m_text->GetClickedLink());
    if (link == nullptr) return;
    // Copied first, because loading the topic replaces the text this pointer was taken from.
    const std::string topic = *link;
    if (m_loadTopic != nullptr && m_loadTopic(topic.c_str())) SetTitle(topic);
    m_text->ScrollTo(0);
}

void HelpTextWindow::HandleMouseWheel(UIPoint point, int notches) {
    if (m_text == nullptr || !m_text->HitTest(point)) return;
    // A positive notch count scrolls up: from top 2, three notches give -1, which is held at 0.
    m_text->ScrollTo(std::max(0, m_text->GetScrollTop() - notches));
}
