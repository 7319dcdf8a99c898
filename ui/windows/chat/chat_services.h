#pragma once

#include <cstddef>

// What the chat pipeline needs of the client: the link to the service, the
// game state, the player's rights and the target; installed by the client
// at start-up, each does nothing until then.
struct ChatServices {
    // A text command ("&..." or "]...") with its length, terminating zero
    // included.
    void (*sendTextCommand)(const char* text, int length) = [](const char*, int) {};
    // The client's own debug command runner (a line typed behind "*").
    void (*runDebugCommand)(const char* text) = [](const char*) {};
    // True while the player is in the world.
    bool (*inWorld)() = [] { return false; };
    // The privilege level the service gave the account.
    int (*privilegeLevel)() = [] { return 0; };
    // The current target's server id (0 none) and its name.
    int (*targetServerId)() = [] { return 0; };
    void (*targetName)(char* buffer, std::size_t size) = [](char* buffer, std::size_t size) {
        if (size > 0) buffer[0] = '\0';
    };
};
ChatServices& ChatLinks();
