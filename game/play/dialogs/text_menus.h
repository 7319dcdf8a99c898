#pragma once

#include <string>

// The bug report, appeal and conduct report menus of the text menu window.
// Each remembers the pending text when one is given, has no speaker, and
// shows its lines in the text menu window.
void ShowBugReportMenu(const char* pendingText);
void ShowAppealMenu(const char* pendingText);
void ShowConductReportMenu(const char* pendingText);
// The text the player typed with the command that opened the menu.
const std::string& PendingMenuText();

inline constexpr int kTextMenuWindow = 12;
