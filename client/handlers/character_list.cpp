#include "client/handlers/character_list.h"

void StoreCharacterList(const std::uint8_t*, int) {
    // provisional: the full version fills the character slot records and applies the realm lockout
}
