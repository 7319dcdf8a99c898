#include "ui/pregame/screens/pregame_screens.h"

#include "platform/window/message_queue.h"
#include "platform/window/window_messages.h"

void BuildPregameTexts() {
    // provisional: the full version builds the localized pre-game texts
}

namespace {

// Front-end steps taken for a log-in that the command line gave.
int commandLineLogin = 0;
int frontEndSteps = 0;

}  // namespace

void OpenLoginScreen(int fromCommandLine) {
    // provisional: the full version creates the login screen
    commandLineLogin = fromCommandLine;
    frontEndSteps = 0;
}

void Pregame_UpdateLoginScreen(int) {
    // provisional: the full version draws the login screen and its loading bar
}

void Pregame_DestroyLoginScreen() {
    // provisional: the full version destroys the login screen
}

void ApplyMenuOptionValues() {
    // provisional: the full version applies the sound volumes and view settings
}

int RunFrontEnd() {
    // provisional: the full version runs the login and front-end screens; this one connects and joins with a log-in of the command line, then waits for the quit message
    constexpr int kConnectState = 3;
    constexpr int kJoinState = 2;
    if (commandLineLogin != 0 && frontEndSteps < 2) {
        return ++frontEndSteps == 1 ? kConnectState : kJoinState;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    PostQuitMessage(static_cast<int>(msg.wParam));
    return -1;
}

int RunCharacterSelect(int, int) {
    // provisional: the full version runs the character selection
    return -1;
}

void Pregame_KeyChar(int) {
    // provisional: the full version passes the character to the pre-game screens
}

void Pregame_LoginKeyChar(int) {
    // provisional: the full version passes the character to the login fields
}

void Pregame_CreationKeyChar(int) {
    // provisional: the full version passes the character to the creation name field
}

void Pregame_CreationMouseWheel(int, int, int) {
    // provisional: the full version zooms the creation screen's camera
}
