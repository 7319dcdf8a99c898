#pragma once

// Shows a line on the login screen and notes it in debug.log.
void ShowLoginLine(const char* text);

// Draws the login screen without a loading bar and pumps the stream socket
// (its frames are dispatched) until Escape is pressed or the client is asked
// to quit; at once when no main window exists to deliver the key.
void WaitForEscapeOnLoginScreen();

// The connect screen's wait: draws the login screen without a loading bar,
// pumps the stream socket and reads the keys (or sends the chat line while
// one is typed) until Escape is pressed or the screen is clicked, or the
// client is asked to quit; at once when no main window exists.
void WaitForLeaveOnLoginScreen();
