#pragma once

#include "client/protocol/server_message.h"

// Code 153: a door's state (7 bytes at least, the door id converted).
void ApplyDoorState(const ServerMessage& message);
// Code 200: an object seated on or taken off a mount or vehicle (6 bytes at
// least, both server ids converted).
void ApplySeating(const ServerMessage& message);

// House doors: door ids of regions 700 to 799.
bool IsRegion700DoorId(std::uint32_t doorId);
