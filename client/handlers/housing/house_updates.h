#pragma once

#include "client/protocol/server_message.h"

// The service's house messages, applied to the house records and the house
// windows. Each payload holds at least the fixed fields its handler reads
// (the message table refuses shorter ones); records that run past the
// payload or counts past their lists refuse the whole message.

// Code 8: the interior and decoration state of a house record.
void ApplyHouseMessage8(const ServerMessage& message);
// Code 10: a message about the house whose 16-bit id is at offset 0.
void ApplyHouseMessage10(const ServerMessage& message);
// Code 15: a house's interior (values 0 and 1) or exterior (2 and up) value.
void ApplyHouseState(const ServerMessage& message);
// Code 9: items placed outside a house.
void ApplyHouseExteriorItems(const ServerMessage& message);
// Code 210: items on the interior hook points.
void ApplyHouseHookpointItems(const ServerMessage& message);
// Code 209: one interior placement.
void ApplyHouseInteriorPlacement(const ServerMessage& message);
// Code 73: the lists of the house purchase and permission window.
void ApplyHouseWindowLists(const ServerMessage& message);
// Code 74: the house's current appearance parts and the choices.
void ApplyHouseAppearanceChoices(const ServerMessage& message);

// The colour level and colour (0 A, 1 B, 2 C) of a choice's three 2-bit
// levels (A bits 4-5, B bits 2-3, C bits 0-1) by the player's realm.
struct RealmColour {
    int level = 0;
    int colour = 0;
};
RealmColour ChooseRealmColour(int levels, int realm);
