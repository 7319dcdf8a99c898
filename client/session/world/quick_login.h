#pragma once

// The quick-login list of user.dat [quick]: "entry0" (the newest) to
// "entry9", each "name, text, address, port, realm, value".

inline constexpr int kQuickLoginEntries = 10;

// Puts the line of the character first and keeps the other non-empty entries
// after it in their order; a line already in the list (compared without
// case) moves to the front, and the eleventh line falls off. Line breaks in
// the texts become blanks.
void SaveQuickLoginEntry(const char* userFile, const char* name, const char* text, const char* address, int port,
                         int realm, int value);
