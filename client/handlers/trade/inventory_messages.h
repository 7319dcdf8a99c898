#pragma once

#include <cstddef>

#include "client/protocol/server_message.h"
#include "game/state/records/item_record.h"

// Server code 2: inventory and vault contents.
void ApplyInventory(const ServerMessage& message);

// Appends the condition suffix of a merchant item to its name:
// " (%d%%, %d.%d dps)" for weapon types 1..30, " (%d%%, AF %d)" for armour
// types 31..40, " (%d%%)" for type 42 from figure 10 and type 45 from
// figure 4, nothing else.
void AppendItemConditionText(ItemRecord& record);
