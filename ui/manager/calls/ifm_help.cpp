#include "ui/manager/calls/ifm_help.h"

#include <cstdio>

#include "ui/manager/core/interface_manager.h"

namespace {

constexpr int kAlwaysShownTopic = 6;
bool shownTopics[kHelpTopics] = {};
InterfaceHelpCalls gCalls;

}  // namespace

bool IFM_ShowHousingHelp(int topic, const char* topicName, const char* title) {
    if (topic < 0 || topic >= kHelpTopics) {
        return false;
    }
    if (shownTopics[topic] && topic != kAlwaysShownTopic) {
        return false;
    }
    shownTopics[topic] = true;
    ++gCalls.housingTopics;
    gCalls.lastHousingTopic = topic;
    std::snprintf(gCalls.lastHousingTitle, sizeof gCalls.lastHousingTitle, "%s", title != nullptr ? title : "");
    if (InterfaceManager* manager = InterfaceManager::Current()) {
        char name[16];
        std::snprintf(name, sizeof name, "Housing%02d", topic);
        manager->ShowHelpTopic(topicName != nullptr ? topicName : name, title);
    }
    return true;
}

void IFM_ShowHelpTopic(const char* title, int tip) {
    // provisional: the full version opens the tip's help window under the title
    ++gCalls.tips;
    gCalls.lastTip = tip;
    std::snprintf(gCalls.lastTitle, sizeof gCalls.lastTitle, "%s", title != nullptr ? title : "");
}

bool IFM_TipsEnabled() {
    // provisional: the full version reads the interface's help-tips option
    return true;
}

InterfaceHelpCalls& RecordedInterfaceHelpCalls() { return gCalls; }
