#pragma once

#include <cstdint>

// The client debug command mode and the word beside it.
extern std::int32_t DebugCommandMode;
extern std::int32_t DebugCommandValue;

// A chat line that begins with '*', without the '*': most commands act only
// for a privileged account (zones and regions, the command mode, the time
// of day, jump points and the playback of a command file).
void RunDebugCommand(const char* text);

// "Jump [%d]: %s%s": the index, the name and " (a/m/h)" when the entry has a
// second-realm zone.
void ListJumpPoint(int index);
// Sends "]jump zone x y z heading" for the entry, the zone by the realm
// letter ('m' the second-realm zone, 'h' the third, when set).
void JumpToPoint(int index, char realm);
// Jumps to the entry of that name (ignoring case) or to the only entry it
// begins; lists the entries it begins otherwise.
void JumpToPointByName(const char* name, char realm);
