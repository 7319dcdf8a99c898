#pragma once

#include "client/protocol/server_message.h"

// Code 227: a siege weapon aims at an object (1), loads its ammunition
// with (2) or without (3) a wind-up time, or fires at a point (4).
void ApplySiegeAction(const ServerMessage& message);
