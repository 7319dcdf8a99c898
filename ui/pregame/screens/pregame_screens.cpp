#include "ui/pregame/screens/pregame_screens.h"

#include "platform/window/message_queue.h"
#include "platform/window/window_messages.h"

void BuildPregameTexts() {
    // provisional: the full version builds the localized pre-game texts
}

void OpenLoginScreen(int) {
    // provisional: the full version creates the login screen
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
    // provisional: the full version runs the login and front-end screens; this one waits for the quit message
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
