/*
 * Builds the help windows and connects them to the interface's calls. The two code-drawn panels
 * are made by window index from shared parts, while the template window gets a topic loader that
 * goes through the current InterfaceManager. ConnectHelpPanels hands over plain functions that
 * receive a general panel, so each of them checks the panel's real type before acting.
 */
#include "ui/windows/help/help_window_factory.h"

#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/skins/skin_loader.h"
#include "ui/windows/help/help_text_window.h"
#include "ui/windows/help/help_topic_window.h"
#include "ui/windows/help/message_dialog_window.h"

namespace {

constexpr int kTopicFontChoice = 1;
constexpr int kQuestionMode = 1;

// Without a font table every text measures 0 wide, so the windows always hold a function they can
// call.
FontMeasure MeasureWith(FontWidthTable* fonts) {
    if (fonts != nullptr) return MeasureWithFonts(*fonts);
    return [](int, const std::string&) { return 0; };
}

// The topic serves as both arguments. Without a manager the answer is false, and HelpTextWindow
// then keeps its title.
bool LoadTopicIntoHelpText(const char* topic) {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr && manager->ShowHelpTopic(topic, topic);
}

void SetDialogText(GridPanel& panel, const char* text, int mode, bool wrap) {
    auto* dialog = dynamic_cast<MessageDialogWindow*>(&panel);
    if (dialog == nullptr) return;
    // Dialog id 0 selects the layout with centred lines; a null text empties the dialog.
    dialog->SetText(0, text != nullptr ? text : "", wrap);
    dialog->SetMode(mode == kQuestionMode ? MessageDialogWindow::kTwoButtons : MessageDialogWindow::kOneButton);
}

void LoadTopic(GridPanel& panel, const char* topic) {
    auto* window = dynamic_cast<HelpTopicWindow*>(&panel);
    // The result is dropped: an unknown topic leaves the window showing what it had.
    if (window != nullptr && topic != nullptr) window->ShowTopic(topic);
}

}  // namespace

std::unique_ptr<GridPanel> BuildHelpPanel(int windowIndex, const CodeBuiltParts& parts) {
    // Despite its name, this index stands for the message dialog, not for HelpTextWindow.
    if (windowIndex == kWindowHelpText)
        return std::make_unique<MessageDialogWindow>(parts.skin, parts.fonts, MeasureWith(parts.fonts), parts.buttons);
    if (windowIndex == kWindowHelpTopics)
        return std::make_unique<HelpTopicWindow>(parts.skin, parts.fonts, MeasureWith(parts.fonts), kTopicFontChoice,
                                                 SkinLoader::GetSkinSetting(0, "help", "HelpStart"), parts.buttons);
    return nullptr;
}

std::unique_ptr<UIWindow> BuildHelpTextWindow(const WindowDef& def, UITemplateStore& store) {
    return std::make_unique<HelpTextWindow>(def, store, LoadTopicIntoHelpText);
}

void ConnectHelpPanels() {
    HelpPanelCalls calls;
    calls.setDialogText = SetDialogText;
    calls.loadTopic = LoadTopic;
    SetHelpPanelCalls(calls);
}
