#pragma once

// The renderer set-up of the game.

// Starts or restarts the renderer from the user.dat [main] settings; false on
// failure.
bool StartRenderer(int width, int height, int bits);
// Makes a new accumulator and recreates the device at the new size; false on
// failure.
bool RecreateRenderer(int width, int height);
// Releases the accumulator and the render set-up, the debug text overlay
// included.
void ReleaseRenderSetup();
// Frees the remaining render set-up objects at shutdown.
void FreeRenderSetupObjects();
void CreateSharedProperties();
void DestroySharedProperties();
// Allocates the archive cache's 1 MB buffer.
void StartArchiveCache();
// Destroys every entry of the archive cache.
void FreeArchiveCache();
