#pragma once

#include <cstdint>

// Client messages of the use requests.

// Codes 113 and 187: the motion word and bytes a and b.
void SendUseRequest(int a, int b);
void SendMsg187(int a, int b);
// Code 125: the motion word, the player's heading and position and bytes b
// and a.
void SendMsg125(int a, int b);
void SendMsg237(int value);
void SendMsg138(int a, int b, int c);
void SendMsg245(int a, int b);
// Code 216: a 16-bit kind and a 32-bit index.
void SendDelveRequest(int kind, std::int32_t index);
// Code 118: values 0..19 only.
void SendMsg118(int value);
void SendMsg248(int value);
