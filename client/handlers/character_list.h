#pragma once

#include <cstdint>

// Code 253: the character entries of one realm, from offset 24 of the payload.
void StoreCharacterList(const std::uint8_t* entries, int length);
