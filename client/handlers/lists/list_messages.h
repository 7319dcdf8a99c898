#pragma once

#include "client/protocol/server_message.h"

// The character's numbered lists. A payload that runs past its records or
// names an entry outside the tables is refused whole.

// Code 22: a part of one numbered list.
void ApplyListData(const ServerMessage& message);
// Code 127: active effects replacing entries of list 4.
void ApplyActiveEffects(const ServerMessage& message);
// Code 117: the spell list with descriptions (list 7).
void ApplySpellList(const ServerMessage& message);
// Code 123: a trainer's offers.
void ApplyTrainerOffers(const ServerMessage& message);
