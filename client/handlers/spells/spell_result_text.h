#pragma once

#include "client/protocol/server_message.h"

// Server code 77: a spell result line for the chat window, chosen by its
// message number and formatted with its one text argument.
void ApplySpellResultText(const ServerMessage& message);
