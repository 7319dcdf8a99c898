#pragma once

#include "client/protocol/server_message.h"

// Friends, assists, the line-of-sight query and the second target. Each
// payload holds at least the fixed fields its handler reads (the message
// table refuses shorter ones).

// Codes 197 and 198: friends entering and leaving the game.
void ApplyFriendEntered(const ServerMessage& message);
void ApplyFriendLeft(const ServerMessage& message);
// Code 246: the result of an assist.
void ApplyAssistResult(const ServerMessage& message);
// Code 223: a ground target set by ground assist.
void ApplyGroundAssist(const ServerMessage& message);
// Code 208: the service asks whether two objects see each other.
void ApplyLineOfSightQuery(const ServerMessage& message);
// Code 136: the second target window.
void ApplySecondTarget(const ServerMessage& message);

// The ground-assist range test: max(dx, dy) + min(dx, dy) / 2 <= 4096.
bool WithinGroundAssistRange(int dx, int dy);
