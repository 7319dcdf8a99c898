#pragma once

#include <cstdint>

// The server id of the object whose text menu is open; -1 when the menu has
// no speaker, 0 when none is open.
std::int32_t TextMenuSpeaker();
void SetTextMenuSpeaker(std::int32_t serverId);
