#pragma once

// Shows a line on the login screen and notes it in debug.log.
void ShowLoginLine(const char* text);
