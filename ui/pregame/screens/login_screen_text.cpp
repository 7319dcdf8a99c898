#include "ui/pregame/screens/login_screen_text.h"

void Pregame_CreateLoginScreen(const char*, const char*, const char*, int, int) {
    // provisional: the full version builds the login screen with its texts, fields and buttons
}

void Pregame_SetLoadingText(const char*) {
    // provisional: the full version adds the line below the login screen's loading bar
}
