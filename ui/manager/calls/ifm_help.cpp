/*
 * Opens the help window for numbered topics or for a titled tip, and reads back its tips check
 * box. Numbered topics pass through a table of shown flags that lives as long as the program,
 * while titled tips bypass it.
 */
#include "ui/manager/calls/ifm_help.h"

#include <cstdio>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"

namespace {

constexpr int kAlwaysShownTopic = 6;
// The help text window's check box that lets the service's tips show.
constexpr int kTipsCheck = 1001;
// Indexed by topic. IFM_ResetHousingHelp clears only entries 0 to 15, so topics 16 to 32 stay
// marked once shown.
bool shownTopics[kHelpTopics] = {};

}  // namespace

bool IFM_ShowHousingHelp(int topic, const char* topicName, const char* title) {
    if (topic < 0 || topic >= kHelpTopics) {
        return false;
    }
    if (shownTopics[topic] && topic != kAlwaysShownTopic) {
        return false;
    }
    shownTopics[topic] = true;
    WatchCall("IFM_ShowHousingHelp", topic, title);
    if (InterfaceManager* manager = InterfaceManager::Current()) {
        char name[16];
        // Topic 7 becomes "Housing07"; the highest, "Housing32", needs 10 of the 16 bytes with its
        // terminator.
        std::snprintf(name, sizeof name, "Housing%02d", topic);
        manager->ShowHelpTopic(topicName != nullptr ? topicName : name, title);
    }
    return true;
}

void IFM_ResetHousingHelp() {
    for (int topic = 0; topic < kHousingHelpTopics; ++topic) shownTopics[topic] = false;
}

void IFM_ShowHelpTopic(const char* title, int tip) {
    WatchCall("IFM_ShowHelpTopic", title, tip);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->ShowHelpTopic(title, title);
}

int IFM_GetHelpWindowFlag() {
    InterfaceManager* manager = InterfaceManager::Current();
    const UIWindowBase* window = manager != nullptr ? manager->GetTemplateWindow(kWindowHelp) : nullptr;
    // A missing control or one of another type makes the cast give nullptr, which answers 0.
    const auto* check = window != nullptr ? dynamic_cast<const CheckBox*>(window->FindControlById(kTipsCheck)) : nullptr;
    return check != nullptr && check->IsChecked() ? 1 : 0;
}
