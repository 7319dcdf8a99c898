#include "game/play/player/interface_keys.h"

#include "game/play/input/chat_entry.h"
#include "game/play/input/input_records.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/mouse_input.h"
#include "game/play/player/player_actions.h"
#include "game/render/setup/render_setup.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "platform/runtime/crt_rand.h"
#include "util/string_table.h"

namespace {

constexpr int kCompassWindowKind = 23;
constexpr int kCompassHidden = 0;
constexpr int kCompassSecondStyle = 2;
constexpr int kPerformanceMeterWindowKind = 22;
constexpr int kPerformanceMeterModes = 3;
constexpr int kPerformanceMeterHidden = 0;
constexpr int kPerformanceMeterSecondStyle = 2;
// A lamp is 0 good, 1 fair or 2 bad.
constexpr int kLampStates = 3;

int RandomLamp() { return CrtRand() % kLampStates; }

}  // namespace

void ScreenshotKey(const CommandInput& input) {
    PlayerViewChoices& choices = Session().viewChoices;
    if (input[kCellScreenshot] == 0) {
        choices.frameTimeCap = 0;
        return;
    }
    ShowSystemLine("%s", "Taking Screenshot!");
    Rendering().screenshotRequested = true;
    if (choices.frameTimeCap == 0) choices.frameTimeCap = input.frameDuration;
}

void ShowHelp() { Interface().showHelpTopic(GetGameText("Help", 134)); }

void CycleCompassMode() {
    const int mode = StepCompassMode();
    Interface().setCompassStyle(mode == kCompassSecondStyle ? 1 : 0);
    Interface().showWindow(kCompassWindowKind, mode != kCompassHidden);
}

void CyclePerformanceMeter() {
    PlayerViewChoices& choices = Session().viewChoices;
    choices.performanceMeterMode = (choices.performanceMeterMode + 1) % kPerformanceMeterModes;
    if (choices.performanceMeterMode == kPerformanceMeterHidden) {
        Interface().showWindow(kPerformanceMeterWindowKind, false);
        return;
    }
    const int performance = RandomLamp();
    const int lag = RandomLamp();
    const int frameRate = RandomLamp();
    Interface().setPerformanceMeter(performance, lag, frameRate);
    Interface().setPerformanceMeterStyle(choices.performanceMeterMode == kPerformanceMeterSecondStyle ? 1 : 0);
    Interface().showWindow(kPerformanceMeterWindowKind, true);
}

void PointerCaptureKeys(const CommandInput& input) {
    ControlStepState& control = Session().controlStep;
    const bool lookChanged = input[kCellMouseLookHeld] != control.lastMouseLookHeld && ChatEntryMode() == 0;
    control.lastMouseLookHeld = input[kCellMouseLookHeld];
    if (!lookChanged && input[kCellMouseLookToggle] == 0) return;
    MouseInput::ToggleCursor();
    Interface().showPointerModeIndicator();
}
