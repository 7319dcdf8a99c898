#pragma once

// The interface manager's help window for help topics.

inline constexpr int kHelpTopics = 33;
// The housing topics, 0 to 15, each shown once until the flags are reset.
inline constexpr int kHousingHelpTopics = 16;

// Shows the help window of a topic and marks the topic as shown; a topic
// already shown is not shown again, except topic 6, which shows every time.
// With topicName nullptr the name is "Housing%02d" of the topic. Returns
// true when the window was shown.
bool IFM_ShowHousingHelp(int topic, const char* topicName, const char* title);

// Lets the housing topics show once more.
void IFM_ResetHousingHelp();

// Shows a help tip under the title; the tips option of the interface decides.
void IFM_ShowHelpTopic(const char* title, int tip);
// The help window's tips flag (its check box that lets the service's tips
// show); 0 without the window, the box or an interface.
int IFM_GetHelpWindowFlag();
