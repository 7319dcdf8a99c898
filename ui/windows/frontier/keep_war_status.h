#pragma once

#include "ui/manager/calls/ifm_realm_war.h"

// What the realm-war maps learn from the keep messages: a frontier keep's or
// tower's owner, by the keep number of its realm's frontier and its tower
// number.

// The record of a keep id (low byte the keep number, high byte the tower
// number) owned by a realm (1-3; anything else owns nothing). False for keep
// numbers outside the three frontiers and tower numbers above 4.
bool WarStatusOfKeep(int keepId, int ownerRealm, RealmWarKeepStatus& status);

// Hands the keep's or tower's record to the realm-war maps.
void ReportKeepToWarMaps(int keepId, int ownerRealm);
