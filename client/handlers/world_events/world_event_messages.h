#pragma once

#include "client/protocol/server_message.h"

// World-level events: sounds, the time of day, the weather and a player
// figure withdrawn. Each payload holds at least the fields its handler
// reads (the message table refuses shorter ones).

// Code 201: a sound at a zone-local point, or without position.
void PlaySoundAtPoint(const ServerMessage& message);
// Code 211: a sound event of kind 1 (one of four sounds), 2 (a sound id) or
// 3 (a sound id at a zone-local point).
void ApplySoundEvent(const ServerMessage& message);
// Codes 90 and 91: a looping sound started once per sound id, and stopped.
void StartLoopSound(const ServerMessage& message);
void StopLoopSound(const ServerMessage& message);
// Code 126: the time rate and the time of day.
void ApplyTimeOfDay(const ServerMessage& message);
// Code 146: the weather.
void ApplyWeather(const ServerMessage& message);
// Code 225: a player figure withdrawn with its session row.
void ApplyPlayerWithdraw(const ServerMessage& message);

// Code 4: the service moves the player (position, heading, house) or
// another object.
void ApplyTeleport(const ServerMessage& message);
// Code 71: an effect at the player's position or at a given point.
void ApplyPointEffect(const ServerMessage& message);
// Code 239: the player's level changed (an interface sound, plate colours
// again) or a jingle plays.
void ApplyPlayerEvent(const ServerMessage& message);

// Forgets every looping sound (stopping them).
void StopLoopSounds();
