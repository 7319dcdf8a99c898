/*
 * Passes each keep message on to the window function of the same number. The payload and length
 * are handed over unread, so checking the length and decoding the fields is left to the receiving
 * function, and the message's code and state aren't passed along.
 */
#include "client/handlers/frontier/keep_messages.h"

#include "ui/windows/frontier/keep_messages.h"

void ApplyKeepMessage101(const ServerMessage& message) { OnKeepMessage101(message.payload, message.length); }
void ApplyKeepMessage103(const ServerMessage& message) { OnKeepMessage103(message.payload, message.length); }
void ApplyKeepMessage105(const ServerMessage& message) { OnKeepMessage105(message.payload, message.length); }
void ApplyKeepMessage106(const ServerMessage& message) { OnKeepMessage106(message.payload, message.length); }
void ApplyKeepMessage107(const ServerMessage& message) { OnKeepMessage107(message.payload, message.length); }
void ApplyKeepMessage108(const ServerMessage& message) { OnKeepMessage108(message.payload, message.length); }
void ApplyKeepMessage109(const ServerMessage& message) { OnKeepMessage109(message.payload, message.length); }
void ApplyKeepMessage110(const ServerMessage& message) { OnKeepMessage110(message.payload, message.length); }
