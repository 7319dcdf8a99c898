#include "game/render/setup/render_setup.h"

bool StartRenderer(int, int, int) {
    // provisional: the full version creates the renderer on the main window
    return true;
}

bool RecreateRenderer(int, int) {
    // provisional: the full version makes a new accumulator and recreates the device
    return true;
}

void ReleaseRenderSetup() {
    // provisional: the full version releases the accumulator and the render set-up
}

void FreeRenderSetupObjects() {
    // provisional: the full version frees the remaining render set-up objects
}

void CreateSharedProperties() {
    // provisional: the full version creates the shared property objects
}

void DestroySharedProperties() {
    // provisional: the full version destroys the shared property objects
}

void StartArchiveCache() {
    // provisional: the full version allocates the archive cache's buffer
}

void FreeArchiveCache() {
    // provisional: the full version closes and deletes every archive the cache holds
}
