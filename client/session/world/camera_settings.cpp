/*
 * Carries the view settings between user.dat and the running session. Reading applies the camera,
 * cursor and name-plate values at once and returns the pointer and torch modes to the caller.
 * Saving takes the live camera, cursor and torch values, and needs the returned settings only to
 * decide whether the pointer mode may be written.
 */
#include "client/session/world/camera_settings.h"

#include "game/figures/plates/name_plate_option.h"
#include "game/world/camera/camera_control.h"
#include "game/play/input/mouse_input.h"
#include "game/state/player/player_session.h"
#include "util/ini/ini_batch.h"
#include "util/ini/ini_file.h"

namespace {

constexpr char kSection[] = "main";

bool IsOnOff(int value) {
    return value == 0 || value == 1;
}

}  // namespace

SessionViewSettings ReadSessionViewSettings(const char* userFile) {
    CameraSetMode(1);
    int mode = 1;
    IniGetInt(userFile, kSection, "cameramode", &mode, 1, false);
    // A mode other than 0 or 1, such as 5, becomes 1.
    CameraSetMode(IsOnOff(mode) ? mode : 1);
    int value = 0;
    // When IniGetInt returns 0 for this or the next three keys, the camera keeps the value it has.
    if (IniGetInt(userFile, kSection, "cameracircletilt", &value, 0, false) != 0) {
        CameraCircleTilt = value;
    }
    if (IniGetInt(userFile, kSection, "cameracircleangle", &value, 0, false) != 0) {
        SetSavedCameraAngle(value);
    }
    if (IniGetInt(userFile, kSection, "cameradistance", &value, 0, false) != 0) {
        SetSavedCameraDistance(static_cast<float>(value));
    }
    if (IniGetInt(userFile, kSection, "cameraheight", &value, 0, false) != 0) {
        // The "cameraheight" key holds the camera's tilt, here and when saving.
        SetSavedCameraTilt(static_cast<float>(value));
    }
    SessionViewSettings settings;
    IniGetInt(userFile, kSection, "pointermode", &settings.pointerMode, 1, false);
    MouseInput::ShowCursor(settings.pointerMode != 0 ? 1 : 0);
    IniGetInt(userFile, kSection, "createnames", &CreateNamePlatesOption, 1, false);
    IniGetInt(userFile, kSection, "torchmode", &settings.torchMode, 0, false);
    return settings;
}

void SaveSessionViewSettings(const char* userFile, const SessionViewSettings& settings) {
    // Must live until the end of the function so that it covers the writes below.
    IniWriteBatch batch(userFile);
    IniSetInt(userFile, kSection, "cameramode", CameraGetMode());
    IniSetInt(userFile, kSection, "cameracircletilt", CameraCircleTilt);
    IniSetInt(userFile, kSection, "cameracircleangle", CameraGetAngle());
    // The fraction is lost: 350.9 is stored as 350.
    IniSetInt(userFile, kSection, "cameradistance", static_cast<int>(CameraGetDistance()));
    IniSetInt(userFile, kSection, "cameraheight", static_cast<int>(CameraGetTilt()));
    // A file value outside 0 and 1, such as 2, is left as it stands.
    if (IsOnOff(settings.pointerMode) && IsOnOff(MouseInput::cursorShown)) {
        IniSetInt(userFile, kSection, "pointermode", MouseInput::cursorShown);
    }
    const PlayerControlRecord* control = Session().records.control;
    // Without a control record the torch is saved as unlit.
    IniSetInt(userFile, kSection, "torchmode", control != nullptr ? control->torch : 0);
}
