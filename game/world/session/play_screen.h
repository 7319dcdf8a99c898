#pragma once

// The in-game screen: overlays and the interface of a world session.

// Builds the in-game screen overlays and the interface after zone entry.
void CreatePlayScreenPolys(int zoneChange);
// Saves the per-character layout and destroys the interface.
void DestroyPlayScreen();
