/*
 * Shows on a new log-in screen why the connection failed or ended, then waits for Escape and
 * removes the screen. The caller's text is shown as it is when there is one; otherwise the reason
 * number picks the lines, and an unknown number gives one general line. Those lines go through
 * GetGameText, which gets both the English text and its row.
 */
#include <vector>

#include "client/main_loop/display_switch.h"
#include "client/session/login_sequence.h"
#include "client/session/login_text.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/windows/chat/chat_entry_control.h"
#include "ui/windows/chat/chat_output.h"
#include "util/string_table.h"

namespace {

struct Line {
    // Points at a string literal, so a list of lines can be returned by value without owning its
    // texts.
    const char* text;
    std::uint16_t row;
};

std::vector<Line> LinesOfReason(int reason) {
    switch (reason) {
        case 1: return {{"An error has occured", 508}, {"and you were unable to connect.", 509}};
        case 2:
            return {{"You have gone linkdead:", 510},
                    {"Your client stopped receiving messages from the server.", 511},
                    {"You have been disconnected.", 512}};
        case 5:
            return {{"An error has occured:", 123},
                    {"The server has closed your connection.", 513},
                    {"You have been disconnected.", 512}};
        case 6: return {{"You cannot connect to two realms on the same server.", 1152}};
        case 7: return {{"Your quicklogin character could not be found.", 1735}};
        case 14: return {{"The destination zone could not be loaded.", 1894}};
        default: return {{"An error has occurred.", 124}};
    }
}

}  // namespace

void ShowErrorScreen(int reason, const char* text) {
    ClearChatEntryText();
    ClearChatBuffer();
    SetFrontEndDisplay();
    Pregame_CreateLoginScreen("", "", "", 0);
    Pregame_UpdateLoginScreen(-1);
    if (text != nullptr) {
        ShowLoginLine(text);
    } else {
        for (const Line& line : LinesOfReason(reason)) {
            ShowLoginLine(GetGameText(line.text, line.row));
        }
    }
    ShowLoginLine("");
    ShowLoginLine(GetGameText("Hit ESC to exit game.", 487));
    WaitForEscapeOnLoginScreen();
    Pregame_DestroyLoginScreen();
}
