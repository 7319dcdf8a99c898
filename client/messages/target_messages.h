#pragma once

#include <cstdint>

struct PlayerState;

// Client messages of the player's state, targets and position-stamped
// requests.

// Code 176: the current target's server id and the state flag word with
// flag (bit 15) and the selection bits.
void SendPlayerFlags(const PlayerState* state, int flag);
// Code 236: three values truncated to integers and the ground-target bit.
void SendMsg236(float a, float b, float c);
// Code 0: a server id, remembered in LastMsg0ServerId, and a value byte.
void SendMsg0(int serverId, int value);
extern std::int32_t LastMsg0ServerId;
void SendMsg144(int value);
void SendMsg116(int a, int b);
void SendMsg199(int value);
void SendMsg200(bool flag);
// Code 208: the answer to the service's line-of-sight query between two
// objects (server ids).
void SendLineOfSightAnswer(int first, int second, bool clear);

// Position-stamped requests: the player's x and y, the session id and a
// 16-bit value.
void SendMsg181(int value);
void SendMsg122(int value);
// Code 121: an inventory slot; slot 0 is never sent.
void SendInteract(int slot);
void SendMsg224(int value);
// Code 120: buys count of a merchant slot; slot -1 sends nothing.
void SendMerchantBuy(int slot, int count);
