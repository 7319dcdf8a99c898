#pragma once

#include <string>
#include <vector>

// The text lines and the screen of the log-in sequence and the error screen.

// Creates the login screen with three texts and two flags; its loading text
// starts empty.
void Pregame_CreateLoginScreen(const char* first, const char* second, const char* third, int flagA, int flagB);
// Adds one line to the login screen's loading text.
void Pregame_SetLoadingText(const char* text);
// The lines of the loading text, oldest first.
const std::vector<std::string>& Pregame_LoadingText();
