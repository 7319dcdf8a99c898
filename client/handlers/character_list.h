#pragma once

#include <cstdint>

// Code 253: the character entries of the chosen realm, from offset 24 of the
// payload, or the notice that the realm is locked for a number of minutes.
void StoreCharacterList(const std::uint8_t* entries, int length);

// The text of a realm lockout of that many minutes.
void FormatRealmLockout(std::uint32_t minutes, char* out, int outSize);
