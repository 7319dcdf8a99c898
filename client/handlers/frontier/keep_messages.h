/*
 * Declares one handler for each keep message code, all with the same signature, so that each can
 * be called with a ServerMessage like the other handlers.
 */
#pragma once

#include "client/protocol/server_message.h"

// Codes 101 and 103 to 110: the keep records of the frontier windows.
void ApplyKeepMessage101(const ServerMessage& message);
void ApplyKeepMessage103(const ServerMessage& message);
void ApplyKeepMessage105(const ServerMessage& message);
void ApplyKeepMessage106(const ServerMessage& message);
void ApplyKeepMessage107(const ServerMessage& message);
void ApplyKeepMessage108(const ServerMessage& message);
void ApplyKeepMessage109(const ServerMessage& message);
void ApplyKeepMessage110(const ServerMessage& message);
