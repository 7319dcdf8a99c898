#pragma once

// The error screen a handler shows when the service ends the client (a
// realm lockout). The screen belongs to the session floor above, which
// hands it in at start-up; until then nothing is shown.

using ErrorScreen = void (*)(int reason, const char* text);

void SetErrorScreen(ErrorScreen screen);
void ShowErrorScreenFromHandler(int reason, const char* text);
