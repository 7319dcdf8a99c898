#include "client/handlers/stealth_state.h"

// provisional: the full version's stealth events (code 141) set these flags
std::int32_t StealthFlag = 0;
std::int32_t SecondStealthFlag = 0;
