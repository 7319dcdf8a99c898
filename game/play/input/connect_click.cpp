#include "game/play/input/connect_click.h"

#include "game/play/input/mouse_input.h"
#include "sound/system/sound_system.h"

namespace {

// The interface sound a click on the waiting login screen plays.
constexpr int kClickSoundSet = 2;
constexpr int kClickSound = 2;

}  // namespace

void MarkClickKind11(InputRecord& input) {
    ClickRecord click;
    if (TakeClick(click) != kConnectClickRegion || click.kind != kLeftClick) return;
    input[kCellWaitEscape] = 1;
    PlayInterfaceSound(kClickSoundSet, kClickSound, 0);
}
