#pragma once

// The in-game screen: overlays and the interface of a world session.

// The interface's creation and end, handed over by the client at start-up.
struct PlayScreenHooks {
    void (*createInterface)() = nullptr;
    void (*destroyInterface)() = nullptr;
};
void SetPlayScreenHooks(const PlayScreenHooks& hooks);

// Builds the in-game screen overlays and the interface after zone entry.
void CreatePlayScreenPolys(int zoneChange);
// Saves the per-character layout and destroys the interface.
void DestroyPlayScreen();
