#include "game/objects/input/camera_control.h"

void CameraZoomSteps(int) {
    // provisional: the full version changes the camera distance by the steps
}
