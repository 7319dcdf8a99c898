#pragma once

#include "client/protocol/server_message.h"

// Handlers of the world's messages that route to a figure, answer the
// service or set a value, after the dispatcher checked their length and ran
// their converter.

// 161: the movement of a creature or a ground object.
void HandleObjectMovement(const ServerMessage& message);
// 169: the full state of a player figure.
void HandlePlayerStateUpdate(const ServerMessage& message);
// 186: the short state of a player figure.
void HandlePlayerStateShort(const ServerMessage& message);
// 183: the region of the coming zone change.
void HandleZoneChange(const ServerMessage& message);
// 213: the service asks for the player's state (answered by code 212).
void HandlePlayerStateRequest(const ServerMessage& message);
// 237: the product the interface shows.
void HandleProductSet(const ServerMessage& message);
