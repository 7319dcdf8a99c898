#include "ui/manager/calls/ifm_mouse.h"

bool IFM_OnMouseButtonDown(int, int, int) {
    // provisional: the full version raises the window under the point and routes the press to it
    return false;
}

bool IFM_OnMouseButtonUp(int, int, int) {
    // provisional: the full version ends drags and drops and routes the release to the window
    return false;
}

void IFM_OnMouseMove(int, int, int) {
    // provisional: the full version moves dragged windows and keeps the cursor in step
}
