#pragma once

#include <cstdint>

// Client messages of the player's actions in the world.

// Code 175: a text command ("&" or "]" commands only; other texts are
// handled locally). The text is cut so that the frame stays whole.
void SendTextCommand(const char* text, int length, int flag, int value);
inline constexpr int kMaxTextCommandLength = 2048 - 8;

// Code 64: byte c, the id list (at most 14 ids; a longer list is cut and
// its count says so) and the words a and b.
void SendMsg64(const std::uint8_t* ids, int count, int a, int b, int c);
inline constexpr int kMsg64Ids = 14;
