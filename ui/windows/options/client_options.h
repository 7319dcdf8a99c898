#pragma once

#include <cstdint>

// Values the interface keeps for the client messages: the option byte of
// code 220 and the merchant context byte of code 120.
struct ClientOptionsRecord {
    std::uint8_t optionByte = 0;
    std::uint8_t merchantContext = 0;
};
extern ClientOptionsRecord ClientOptions;

// The option byte is the low byte of the spell-effects setting.
void KeepEffectsOptionByte(int effects);
