#pragma once

#include <array>
#include <cstdint>

// The 90 game actions a key can trigger, their bindings (key code and
// modifier mask), the names of keys and actions, and the load and save of
// the bindings in user.dat [keyboard] with the default layouts of the
// installation's keyboard.dat.

inline constexpr int kActionCount = 90;

// Key codes: 0 unbound, 1..99 scan codes, 100..104 the mouse buttons, 109
// explicitly no key.
inline constexpr int kKeyUnbound = 0;
inline constexpr int kKeyLeftMouse = 100;
inline constexpr int kKeyRightMouse = 101;
inline constexpr int kKeyMiddleMouse = 102;
inline constexpr int kKeyMouse4 = 103;
inline constexpr int kKeyMouse5 = 104;
inline constexpr int kKeyNoKey = 109;
inline constexpr int kKeyNameCount = 110;

// Results of CheckBindable besides an action number.
inline constexpr int kKeyRefused = -1;
inline constexpr int kKeyFree = -2;

// Actions other Parts refer to by name.
enum Action : int {
    kActionForward = 0,
    kActionBack = 1,
    kActionLeft = 2,
    kActionRight = 3,
    kActionJump = 4,
    kActionDown = 5,
    kActionStrafeToggle = 6,
    kActionWalk = 7,
    kActionSlideLeft = 8,
    kActionSlideRight = 9,
    kActionOpen = 11,
    kActionMouseLook = 18,
    kActionForward2 = 20,
    kActionBack2 = 33,
    kActionMouseLookToggle = 39,
    kActionRunLock = 42,
    kActionPanCamera = 61,
    kActionMousePan = 78,
    kActionRunLock2 = 83,
};

struct KeyBinding {
    std::int32_t key = kKeyUnbound;
    std::int32_t mask = 0;
};

using KeyBindingTable = std::array<KeyBinding, kActionCount>;

// Fills the key names; once at start-up after the string table is loaded.
void BuildKeyNames();
// Codes 1..104 their name, 109 "<No Key>", every other code "unknown".
const char* KeyName(int code);
// The key-name table entry for 0..109 ("UNSET" for 0), "unknown" for any
// other code; for lists that show whatever code a key capture stored.
const char* KeyTableName(int code);
// "Ctrl-", "Alt-", "Shift-" by the mask, then KeyName; one static buffer.
const char* KeyComboName(int code, int mask);
// The action's name, "unknown" outside 0..89.
const char* ActionName(int action);
// The lowest action bound to exactly that key and mask, or -1.
int FindActionByKey(int code, int mask);
bool IsBindableKey(int code, int mask);
// kKeyRefused, kKeyFree or the action holding the pair.
int CheckBindable(int code, int mask);
// A system line for a refused key or a key bound elsewhere.
void ReportBindConflict(int result, int code, int mask, const char* suffix);

// user.dat [keyboard] merged with the default layout of keyboard.dat; in
// memory only.
void LoadKeyBindings();
// Every binding from keyboard.dat [section].
void LoadKeyLayout(const char* section);
// Every binding and the two modifier switches to user.dat [keyboard].
void SaveKeyBindings();
// The first run: the MMO layout becomes the user's bindings, with Alt and
// Ctrl as modifiers.
void StoreFirstRunKeyBindings();
// Writes the first-run defaults to user.dat: the MMO key layout with Alt
// and Ctrl as modifiers, and [main] "torchmode" 1.
void WriteFirstRunDefaults();
