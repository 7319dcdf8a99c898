#pragma once

// What the interface manager needs from the client above it; the client
// hands these over at start-up. Every hook may be left null, and the manager
// then goes without it.
struct ManagerHooks {
    // One finished line for critical.log.
    void (*criticalLog)(const char* line) = nullptr;
    // Sends a typed command line (such as "/gc info 2") with its mode.
    void (*sendTypedLine)(const char* line, int mode) = nullptr;
    // Binds a key (mouse buttons as 100..104) to the row the key
    // configuration waits on.
    void (*assignKey)(int row, int key, int modifiers) = nullptr;
    // The server number of the service's log-in reply.
    int (*serverNumber)() = nullptr;
    // The name of a character class 0..99 of the pre-game data; none for
    // others.
    const char* (*className)(int classId) = nullptr;
    // The client's language code of main.dat.
    int (*languageCode)() = nullptr;
    // The player's realm: 0 before one is chosen, else 1..3.
    int (*playerRealm)() = nullptr;
    // The model number of the item in an interface inventory slot, -1 when
    // the slot holds none.
    int (*itemModel)(int slot) = nullptr;
};

void SetManagerHooks(const ManagerHooks& hooks);
const ManagerHooks& GetManagerHooks();

// A formatted line to critical.log through the hooks.
void ManagerCriticalLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
