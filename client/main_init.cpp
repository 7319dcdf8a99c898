/*
 * Defines the connection and version globals; both modes start offline.
 */
#include "client/main_init.h"

std::int32_t ConnectionMode = kConnectionOffline;
std::int32_t ConnectedMode = kConnectionOffline;
SocketConfigRecord SocketConfig;
std::uint8_t ClientVersion[4] = {0x34, 1, 8, 8};
