#include "ui/manager/calls/ifm_help.h"

namespace {

constexpr int kAlwaysShownTopic = 6;
bool shownTopics[kHelpTopics] = {};

}  // namespace

bool IFM_ShowHousingHelp(int topic, const char*, const char*) {
    // provisional: the full version opens the help window with the topic's text (by the topic name, or
    // "Housing%02d" of the topic when none is given) under the title
    if (topic < 0 || topic >= kHelpTopics) {
        return false;
    }
    if (shownTopics[topic] && topic != kAlwaysShownTopic) {
        return false;
    }
    shownTopics[topic] = true;
    return true;
}
