#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/help/appeals.h"

// The interact window's keywords come from the service's texts: a keyword
// of any content is whispered back within 108 characters or followed through
// the appeal menus, and the report line sent on acceptance stays whole.
namespace {

std::string g_keyword;

void CheckWhisper(const char* text) {
    if (std::strlen(text) > 108 || std::strncmp(text, "&whis ", 6) != 0) std::abort();
}

void CheckLine(const char* text, int) {
    if (text[0] != '/') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_keyword.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    g_keyword = g_keyword.substr(0, g_keyword.find('\0'));
    WindowActionHooks& actions = WindowActions();
    actions.interactKeyword = [](int) { return g_keyword.c_str(); };
    actions.sendTextCommand = CheckWhisper;
    actions.sendChatLine = CheckLine;
    actions.showWindow = [](int, bool) {};
    actions.askQuestion = [](const char*) {};
    actions.clearInteractText = [] {};
    actions.openChatEntry = [](const char*, bool) {};
    actions.systemLine = [](const char*) {};
    SetTextMenuSpeaker(data[0] % 2 == 0 ? -1 : 4711);
    InteractKeywordClicked(0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    ClearConfirmation();
    return 0;
}
