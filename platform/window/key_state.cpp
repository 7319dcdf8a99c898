/*
 * One table of 256 entries, indexed by virtual-key code, is written by the setters and read by the
 * two queries. A code outside 0 to 255 reads as 0 and is ignored when set.
 */
#include "platform/window/key_state.h"

#include <array>
#include <cstdint>

namespace {

struct KeyFlags {
    bool down = false;
    bool toggled = false;
};

std::array<KeyFlags, 256>& Keys() {
    static std::array<KeyFlags, 256> keys;
    return keys;
}

bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }

}  // namespace

short GetKeyState(int virtualKey) {
    if (!InRange(virtualKey)) return 0;
    const KeyFlags& key = Keys()[static_cast<std::size_t>(virtualKey)];
    return static_cast<short>((key.down ? 0x8000 : 0) | (key.toggled ? 1 : 0));
}

short GetAsyncKeyState(int virtualKey) {
    if (!InRange(virtualKey)) return 0;
    return static_cast<short>(Keys()[static_cast<std::size_t>(virtualKey)].down ? 0x8000 : 0);
}

void SetKeyDown(int virtualKey, bool down) {
    if (!InRange(virtualKey)) return;
    KeyFlags& key = Keys()[static_cast<std::size_t>(virtualKey)];
    // Only the change from up to down flips the toggle, so repeated key-downs of a held key leave
    // it alone.
    if (down && !key.down) key.toggled = !key.toggled;
    key.down = down;
}

void SetKeyToggled(int virtualKey, bool toggled) {
    if (!InRange(virtualKey)) return;
    Keys()[static_cast<std::size_t>(virtualKey)].toggled = toggled;
}

void ReleaseAllKeys() {
    // The toggle bits stay, so caps lock survives a loss of focus.
    for (KeyFlags& key : Keys()) key.down = false;
}
