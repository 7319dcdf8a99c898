#include "client/main_init.h"

// provisional: the main initialisation sets the mode, reads the socket settings and builds the version
std::int32_t ConnectionMode = kConnectionOffline;
SocketConfigRecord SocketConfig;
std::uint8_t ClientVersion[4] = {0x34, 1, 8, 8};
