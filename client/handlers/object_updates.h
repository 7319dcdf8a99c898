#pragma once

#include <cstdint>

#include "client/protocol/server_message.h"

// Handlers of the object messages of the world, each called with the
// payload after its converter ran. Each checks its own layout's length.

// Code 169: the full state of a known player figure.
void ApplyPlayerStateUpdate(std::uint8_t* payload, int length, int object, int session);
// Code 186: the short state of a known player figure.
void ApplyPlayerStateShort(std::uint8_t* payload, int length, int object, int session);
// Code 161: a creature or a moving ground object moves.
void ApplyObjectMovement(const std::uint8_t* payload, int length, int object);
// Code 161: a ground object that does not move turns.
void ApplyObjectHeading(const std::uint8_t* payload, int length, int object);

// Code 75: a player figure; 218: a creature; 217: a ground object; 18: a
// ground object with an emblem. The dispatcher checked that the payload
// reaches the first byte of the name.
void ApplyPlayerCreate(const ServerMessage& message);
void ApplyCreatureCreate(const ServerMessage& message);
void ApplyGroundObjectCreate(const ServerMessage& message);
void ApplyEmblemObjectCreate(const ServerMessage& message);
// Code 162: an object leaves the view.
void ApplyObjectRemove(const ServerMessage& message);
