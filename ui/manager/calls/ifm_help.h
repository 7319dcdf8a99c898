#pragma once

// The interface manager's help window for help topics.

inline constexpr int kHelpTopics = 33;

// Shows the help window of a topic and marks the topic as shown; a topic
// already shown is not shown again, except topic 6, which shows every time.
// With topicName nullptr the name is "Housing%02d" of the topic. Returns
// true when the window was shown.
bool IFM_ShowHousingHelp(int topic, const char* topicName, const char* title);
