#pragma once

#include <cstdint>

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
// ground object with an emblem.
void ApplyPlayerCreate(const std::uint8_t* payload, int length);
void ApplyCreatureCreate(const std::uint8_t* payload, int length);
void ApplyGroundObjectCreate(const std::uint8_t* payload, int length);
void ApplyEmblemObjectCreate(const std::uint8_t* payload, int length);
// Code 162: an object leaves the view.
void ApplyObjectRemove(const std::uint8_t* payload, int length);
