#pragma once

#include <cstdint>

// Client messages of the character phase. Each acts only while
// ConnectionMode is 2.

// Asks for the realm lockout (code 252).
void SendMsg252();
// Asks for the slot list of a realm (code 252); realms other than 1-3 send
// nothing.
void SendSlotRequest(int realm);
// Codes 203 and 194 with the cleaned name.
void SendNameCheck(const char* name);
void SendMsg205(const char* name);
void SendDeleteCharacter(const char* name);
// Code 255: the ten character slots of a realm (1-3; other realms send
// nothing) sent back with the caller's 32-bit value; each sent slot's status
// value becomes 1.
void SendCharacterList(int realm, std::uint32_t value);
// Cleans a typed character name: blanks and underscores dropped, lower case
// when asked; at most outSize-1 characters.
void CleanCharacterName(const char* name, bool lowerCase, char* out, int outSize);
