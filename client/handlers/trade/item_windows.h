#pragma once

#include "client/protocol/server_message.h"

// Server code 234: the trade in progress.
void ApplyTradeWindow(const ServerMessage& message);
// Server code 245: the player's pet and its items.
void ApplyPetWindow(const ServerMessage& message);
// Server code 243: a timed action (crafting, repairing) starts or ends.
void ApplyTimedAction(const ServerMessage& message);
// Server code 226: the chooser window opens with random start values.
void ApplyChooserStart(const ServerMessage& message);
