#pragma once

// The player's character sheet for an outside instant-messenger program
// whose status module is already in the game's process. The game never
// loads the module; it only finds it and calls its export.

inline constexpr int kMessengerPairs = 10;

// The pairs sent: keys "Name", "Level", "Realm Rank", "Race", "Class" and
// "Title", in this order, with their values as ANSI text.
struct MessengerValues {
    const char* keys[kMessengerPairs] = {};
    const char* values[kMessengerPairs] = {};
    int count = 0;
};

// The module named "xfire_toucan" (first 12 characters, any case) in the
// process; found once, then kept. Null when it is not there.
void* FindMessengerModule();
// Looks up the module's three exports while any is missing.
void BindMessengerModule();
// 0 while the service has not enabled the feature; otherwise the result of
// the module's ANSI export for the values, or 1 without that export.
int SendMessengerStatus(bool enabled, const MessengerValues& values);
// Forgets the module and its exports (a test starts afresh).
void ForgetMessengerModule();
