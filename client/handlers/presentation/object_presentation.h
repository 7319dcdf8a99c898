#pragma once

#include "client/protocol/server_message.h"

// Handlers of the messages that change how an object in view is presented.

// 76: one decoration change of an object, chosen by its sub-code.
void ApplyObjectDecoration(const ServerMessage& message);
// 238: an object's guild name, name and level.
void ApplyObjectNameAndLevel(const ServerMessage& message);
// 188: one attack between two objects.
void ApplyAttackEvent(const ServerMessage& message);
