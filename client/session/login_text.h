#pragma once

// Shows a line on the login screen and notes it in debug.log.
void ShowLoginLine(const char* text);

// Draws the login screen without a loading bar and pumps the stream socket
// (its frames are dispatched) until Escape is pressed or the client is asked
// to quit; at once when no main window exists to deliver the key.
void WaitForEscapeOnLoginScreen();
