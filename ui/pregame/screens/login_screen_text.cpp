#include "ui/pregame/screens/login_screen_text.h"

namespace {

// The screen shows the last lines of its loading text.
constexpr std::size_t kLoadingTextLines = 32;

std::vector<std::string>& LoadingText() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void Pregame_CreateLoginScreen(const char*, const char*, const char*, int, int) {
    // provisional: the full version builds the login screen with its texts, fields and buttons
    LoadingText().clear();
}

void Pregame_SetLoadingText(const char* text) {
    // provisional: the full version also draws the line below the login screen's loading bar
    std::vector<std::string>& lines = LoadingText();
    if (lines.size() == kLoadingTextLines) {
        lines.erase(lines.begin());
    }
    lines.emplace_back(text != nullptr ? text : "");
}

const std::vector<std::string>& Pregame_LoadingText() {
    return LoadingText();
}
