#include "client/session/login_text.h"

#include "client/diagnostic_logs.h"
#include "ui/pregame/screens/login_screen_text.h"
#include "ui/pregame/screens/pregame_screens.h"

void ShowLoginLine(const char* text) {
    Pregame_SetLoadingText(text);
    DebugLog("%s\n", text);
    Pregame_UpdateLoginScreen(-1);
}
