#pragma once

#include <cstdint>

// The key-state tables the key messages fill and the per-frame input
// snapshot reads, by keyboard scan code 0..255 (both Enter keys share 28).
// Times are in 0.1 ms: messages carry their time in ms times 10, reads use
// the frame's time stamp.

// Modifier mask bits of a key binding.
inline constexpr int kModifierShift = 1;
inline constexpr int kModifierAlt = 2;
inline constexpr int kModifierCtrl = 4;

// A key message: time in 0.1 ms and the high word of its long parameter
// (scan code in the low byte, bit 15 set on release).
void OnKeyMessage(std::uint32_t time, int keyData);
// 1 once for every key-down message since the last call.
int KeyPressedSince(int code);
// The time the key was held since the last read; resets it.
std::uint32_t KeyHeldTime(int code);
// As KeyHeldTime, but a hold whose release message was lost ends when the
// system reports the key up, and a press between two reads counts half.
std::uint32_t KeyHeldTimeChecked(int code, int virtualKey);
// The scan code of the last key whose press started a hold, 0 for none; for
// capturing a key to bind.
int TakeLastPressedKey();
void ClearKeyStates();
// Shift, and Alt and Ctrl while they count as modifiers, physically held now.
std::uint8_t GetModifierMask();
// True while the key is held in the tables.
bool IsKeyHeld(int code);

