#pragma once

#include "client/protocol/server_message.h"

// Code 196: a page of the info window (mode 0) or of the second text window
// (mode 1); the whole page is read before any of it is shown, and a page
// whose strings run past the payload is refused (2 bytes at least).
void ApplyInfoPage(const ServerMessage& message);
// Code 247: a help tip or help topic (4 bytes at least, both words converted).
void ApplyHelpTip(const ServerMessage& message);

// Set when the next info page clears the window first.
extern int InfoPageFresh;
