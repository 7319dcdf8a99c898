#include "game/render/setup/frame_render.h"

#include "platform/system/clock.h"

void RenderFrame(std::uint64_t) {
    // provisional: the full version draws the scene and the interface and presents the frame; until then the
    // frame yields a millisecond, about what presenting takes, so that the frame loop does not spin
    Sleep(1);
}

bool ClientSleepIfIdle() {
    // provisional: the full version sleeps 10 ms and skips the frame while the window is minimised or inactive
    return false;
}

void SetSceneFog(float, float) {
    // provisional: the full version sets the scene's fog distance and depth
}

void WldClearWorld() {
    // provisional: the full version releases the world's render objects, textures and shadows
}
