#pragma once

#include <cstdint>

// Client messages of the connection phase.

// Code 244: 0 and ClientVersion.
int SendConnectRequest();
// Code 244: 1, ClientVersion, the key length (0 to 255) and the key bytes.
int SendSessionKey(const std::uint8_t* key, int n);
