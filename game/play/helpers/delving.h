#pragma once

// Information requests ("delving") from the interface's slots and lists,
// at most one a second.

// Where the player asked from.
enum DelveSource : int {
    kDelveInterfaceEntry = 2,
    kDelveQuickbar = 3,
    kDelveInventory = 5,
    kDelveStyle = 6,
    kDelveInterfaceList = 10,
    kDelveAbility = 12,
    kDelveMainWindowEntry = 13,
    kDelveReward = 19,
    kDelveChatLink = 20,
    kDelveListPage = 27,
    kDelveSelectedListEntry = 38,
    kDelveMainWindowValue = 41,
};

// What the request reads of the interface, installed by the client; each
// reports nothing until then.
struct DelveSources {
    // The interface has an entry for the slot.
    bool (*hasInterfaceEntry)(int slot) = [](int) { return false; };
    // The quickbar slot holds a spell of a line: its line and level.
    bool (*quickbarSpell)(int slot, int& line, int& level) = [](int, int&, int&) { return false; };
    // The index the interface gives for its list entry, -1 none.
    int (*interfaceListIndex)(int entry) = [](int) { return -1; };
    bool (*mainWindowHasEntry)(int entry) = [](int) { return false; };
    // The value of the open reward dialog.
    int (*rewardDialogValue)() = [] { return 0; };
    // The base and count of the interface's item list page.
    int (*listBase)() = [] { return 0; };
    int (*listCount)() = [] { return 0; };
    // The selected entry of the interface's current list, -1 none.
    int (*selectedListEntry)() = [] { return -1; };
    // The main window's current value, -1 when not set.
    int (*mainWindowValue)() = [] { return -1; };
};
DelveSources& DelveSourceHooks();

// Milliseconds each request waits for the next one.
inline constexpr int kDelveCooldownMs = 1000;

// Sends the information request for the slot of the source; refused with a
// line while the cool-down runs. Every call restarts the cool-down. True
// when a request was sent.
bool DelveInfo(int source, int slot);
