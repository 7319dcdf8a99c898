/*
 * Keeps the cursor's position, display count and clip rectangle in one shared state, and passes
 * moves and visibility on to SDL when the video side is up. Positions set by the program or
 * reported by the display both go through Clipped before they are stored.
 */
#include "platform/window/cursor.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window/video_system.h"
#include "platform/window/window.h"

namespace {

struct CursorState {
    POINT position;
    int displayCount = 0;
    bool clipped = false;
    RECT clip;
};

CursorState& State() {
    static CursorState state;
    return state;
}

POINT Clipped(long x, long y) {
    const CursorState& state = State();
    POINT point{x, y};
    if (state.clipped) {
        // Right and bottom are exclusive: a clip of 0 to 640 allows x up to 639. The max keeps the
        // upper bound from falling below the lower one for an empty rectangle, which std::clamp
        // requires.
        point.x = std::clamp(point.x, state.clip.left, std::max(state.clip.left, state.clip.right - 1));
        point.y = std::clamp(point.y, state.clip.top, std::max(state.clip.top, state.clip.bottom - 1));
    }
    return point;
}

}  // namespace

bool GetCursorPos(POINT* point) {
    if (point == nullptr) return false;
    *point = State().position;
    return true;
}

bool SetCursorPos(int x, int y) {
    POINT point = Clipped(x, y);
    State().position = point;
    if (VideoHasDisplay()) SDL_WarpMouseGlobal(static_cast<int>(point.x), static_cast<int>(point.y));
    return true;
}

int ShowCursor(bool show) {
    CursorState& state = State();
    // Calls add up: after two hides from 0, two shows are needed.
    state.displayCount += show ? 1 : -1;
    if (VideoRunning()) SDL_ShowCursor(state.displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return state.displayCount;
}

bool IsCursorShown() { return State().displayCount >= 0; }

bool ClipCursor(const RECT* rect) {
    CursorState& state = State();
    state.clipped = rect != nullptr;
    if (rect != nullptr) {
        // The rectangle must be stored first, because Clipped reads it from the shared state.
        state.clip = *rect;
        state.position = Clipped(state.position.x, state.position.y);
    }
    return true;
}

// Records a move that already happened, so nothing is warped.
void NoteCursorPos(int x, int y) { State().position = Clipped(x, y); }
