#pragma once

#include "client/protocol/server_message.h"

// Messages that read the tables the list messages build.

// Code 112: status, values and effects of group members.
void ApplyGroupStatus(const ServerMessage& message);
// Code 214: re-use countdowns of spell-line and sheet entries.
void ApplyValueBindings(const ServerMessage& message);
