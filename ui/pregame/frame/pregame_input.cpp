/*
 * Sorts facade mouse events by kind into the window's handlers, and keeps two content flags that
 * read false until the client sets them.
 */
#include "ui/pregame/frame/pregame_input.h"

#include "ui/framework/core/ui_window_base.h"

namespace {

bool g_expansionMissing = false;
bool g_tutorialInstalled = false;

}  // namespace

void ForwardMouse(UIWindowBase& window, int x, int y, int kind, bool rightAsLeft) {
    const UIPoint point{x, y};
    if (kind == kPregameMouseMove) {
        window.OnMouseMove(point);
    } else if (kind == kPregameRightPress) {
        if (rightAsLeft) window.OnLeftButtonDown(point);
        else window.OnRightButtonDown(point);
    } else if (kind == kPregameLeftPress) {
        window.OnLeftButtonDown(point);
    } else if (kind > 0 && kind <= 10 && kind % 2 == 0) {
        // Even kinds 2 to 10 release whichever button was down. Odd kinds above 3, such as 5,
        // match no branch and are dropped, as are negative ones.
        window.OnButtonUp(point);
    }
}

void SetPregameContentFlags(bool expansionMissing, bool tutorialInstalled) {
    g_expansionMissing = expansionMissing;
    g_tutorialInstalled = tutorialInstalled;
}

bool PregameExpansionMissing() { return g_expansionMissing; }
bool PregameTutorialInstalled() { return g_tutorialInstalled; }
