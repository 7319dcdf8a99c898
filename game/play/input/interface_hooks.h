#pragma once

#include <string>
#include <vector>

struct QuickBindEntry;

// The bank a quickbar shows, for InterfaceHooks::useQuickbarSlot.
inline constexpr int kShownQuickbarBank = 0;

// What the player input needs of the interface, installed by the client at
// start-up; each does nothing until then.
struct InterfaceHooks {
    // Empties the chat window's entry control.
    void (*clearChatEntryText)() = [] {};
    // Shows the chat line again in the entry control, with the input
    // method's composition.
    void (*redrawChatEntry)() = [] {};
    // Attaches (true) or detaches the input-method context of the main window.
    void (*attachInputMethod)(bool attach) = [](bool) {};
    // Ends a drag of an icon or window the interface has under way.
    void (*endDrag)() = [] {};
    // Shows or hides an interface window by kind.
    void (*showWindow)(int kind, bool show) = [](int, bool) {};
    bool (*isWindowShown)(int kind) = [](int) { return false; };
    // Marks the window of the kind for a redraw.
    void (*refreshWindow)(int kind) = [](int) {};
    // The side panel's select mode.
    void (*setSelectMode)(int mode) = [](int) {};
    // Rebuilds the inventory panel's worn and backpack lists, and the group
    // member list from the group table.
    void (*refreshItemLists)() = [] {};
    void (*refreshGroupList)() = [] {};
    // True while the character creation screen runs.
    bool (*inCharacterCreation)() = [] { return false; };
    // The character's copy of the quick binds: store the table (320
    // entries), fetch it back (false when the character has none).
    void (*storeQuickBinds)(const QuickBindEntry* entries, int count) = [](const QuickBindEntry*, int) {};
    bool (*fetchQuickBinds)(QuickBindEntry* entries, int count) = [](QuickBindEntry*, int) { return false; };
    // Uses a quickbar slot (quickbar 0..2, bank 1..10 or kShownQuickbarBank
    // for the bank the bar shows, slot 0..9).
    void (*useQuickbarSlot)(int quickbar, int bank, int slot) = [](int, int, int) {};
    // Shows bank 0..9 of a quickbar.
    void (*showQuickbarBank)(int quickbar, int bank) = [](int, int) {};
    // The slot an icon is being dragged from, its drag kind in kind; 0 and
    // -1 when nothing is dragged.
    int (*draggedObject)(int* kind) = [](int* kind) {
        *kind = -1;
        return 0;
    };
    // Holds the interface still until the service answers.
    void (*setModalFlag)(int value) = [](int) {};
    // Forgets the interface's selection: the selected slot and every
    // window's pending one.
    void (*clearSelection)() = [] {};
    // Fills the information window with a title and lines and shows it.
    void (*showInformation)(const std::string& title, const std::vector<std::string>& lines) =
        [](const std::string&, const std::vector<std::string>&) {};
    // Opens the help window at the topic.
    void (*showHelpTopic)(const char* topic) = [](const char*) {};
    // The compass window's style, 0 or 1.
    void (*setCompassStyle)(int style) = [](int) {};
    // Shows the realm war map of the player's realm, or closes the one shown.
    void (*toggleRealmWarMap)() = [] {};
    // Closes the chat log file when it is open, else opens it.
    void (*toggleChatLog)() = [] {};
    // Hides every interface window, or shows them again.
    void (*toggleInterface)() = [] {};
    // Pages the chat window: its chat pane up (0) or down (1), its system
    // pane up (2) or down (3).
    void (*pageChat)(int page) = [](int) {};
    // Tells the player whether the pointer is captured.
    void (*showPointerModeIndicator)() = [] {};
    // The object of group member 0..7, 0 when there is none.
    int (*groupMemberObject)(int member) = [](int) { return 0; };
    // The performance meter's three lamps (0 good, 1 fair, 2 bad) and its
    // style, 0 or 1.
    void (*setPerformanceMeter)(int performance, int lag, int frameRate) = [](int, int, int) {};
    void (*setPerformanceMeterStyle)(int style) = [](int) {};
    // The slot of the interface's current selection, its kind in kind (5 a
    // backpack slot); 0 and 0 when nothing is selected.
    int (*selectedObject)(int* kind) = [](int* kind) {
        *kind = 0;
        return 0;
    };
    // The name of the item in a backpack slot; empty for an empty slot.
    std::string (*backpackItemName)(int slot) = [](int) { return std::string(); };
    // Hands the item's name to the crafting window.
    void (*setCraftItem)(const char* name) = [](const char*) {};
    // Entry 0..9 of the chat history, 0 the newest; empty for none.
    std::string (*chatHistoryLine)(int entry) = [](int) { return std::string(); };
    // Entry 0..2 of the senders a reply goes to, 0 the newest; empty for
    // none. advice is set for a sender on the advice channel.
    std::string (*replyName)(int entry, bool* advice) = [](int, bool* advice) {
        *advice = false;
        return std::string();
    };
};
InterfaceHooks& Interface();
