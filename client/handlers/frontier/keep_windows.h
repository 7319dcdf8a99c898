#pragma once

#include "client/protocol/server_message.h"

// The frontier's windows. Each payload holds at least the fixed fields its
// handler reads (the message table refuses shorter ones).

// Code 97: the keep upgrade window.
void ApplyKeepUpgrade(const ServerMessage& message);
// Code 98: the keep status window.
void ApplyKeepStatus(const ServerMessage& message);
// Code 102: the keep claim values.
void ApplyKeepClaim(const ServerMessage& message);
// Code 99: the siege store; code 229 the same with every switch on.
void ApplySiegeStore(const ServerMessage& message);
void ApplySiegeStoreForced(const ServerMessage& message);
