/*
 * Defines the shared connection settings; both modes start offline.
 */
#include "client/net/link_settings.h"

std::int32_t ConnectionMode = kConnectionOffline;
std::int32_t ConnectedMode = kConnectionOffline;
SocketConfigRecord SocketConfig;
