#pragma once

#include "client/protocol/server_message.h"

// Messages whose values go straight to interface windows, and the
// realm-war map markers. Each payload holds at least the fixed fields its
// handler reads (the message table refuses shorter ones); records that run
// past the payload refuse the whole message.

void ApplyWindowList3(const ServerMessage& message);
void ApplyWindowList5(const ServerMessage& message);
void ApplyWindowText19(const ServerMessage& message);
void ApplyInterfaceValues24(const ServerMessage& message);
void ApplySelectionFlag(const ServerMessage& message);
void ApplyInterfaceValues189(const ServerMessage& message);
// Code 182: the player's speed percent, swim speed percent (only after a
// start under water) and speed flag.
void ApplySpeedValues(const ServerMessage& message);
void ApplyObjectValues(const ServerMessage& message);
// Codes 68 and 89: an entry of the first or second state table; 70 adds a
// marker, 69 removes one.
void ApplyRealmMapStateA(const ServerMessage& message);
void ApplyRealmMapStateB(const ServerMessage& message);
void ApplyRealmMapMarkerAdd(const ServerMessage& message);
void ApplyRealmMapMarkerRemove(const ServerMessage& message);
