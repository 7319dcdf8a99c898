/*
 * Replaces the window action hooks with ones that write to a shared record or answer from it, so
 * event dispatch can be tested without real windows or a connection. Constructing a recorder
 * clears the record and installs the hooks; destroying it puts the saved table back. Tests set
 * fields of the record to choose the game state and read other fields to see what was done.
 */
#include "window_action_recorder.h"

// A single static record lets the hooks reach it without captures. It outlives each recorder,
// which is why the constructor clears it.
WindowActionRecord& Recorded() {
    static WindowActionRecord record;
    return record;
}

// The table is saved before the body changes it. Hooks not assigned here keep their earlier
// values.
WindowActionRecorder::WindowActionRecorder() : m_saved(WindowActions()) {
    Recorded().Clear();
    WindowActionHooks& hooks = WindowActions();
    hooks.sendRequest = [](WindowRequest request, const WindowRequestValues& values) {
        Recorded().requests.push_back({request, values});
    };
    hooks.sendTextCommand = [](const char* text) { Recorded().textCommands.emplace_back(text); };
    hooks.sendChatLine = [](const char* text, int) { Recorded().chatLines.emplace_back(text); };
    // Keeps the list of calls as well as the resulting state: the state lets a second toggle find
    // the window open, and the list shows calls that changed nothing.
    hooks.showWindow = [](int kind, bool show) {
        Recorded().windowCalls.emplace_back(kind, show);
        Recorded().shown[kind] = show;
    };
    hooks.isWindowShown = [](int kind) { return Recorded().shown[kind]; };
    hooks.systemLine = [](const char* text) { Recorded().systemLines.emplace_back(text); };
    hooks.showHelpTopic = [](const char* topic, const char* title) {
        Recorded().helpTopics.push_back(std::string(topic) + "|" + title);
    };
    hooks.askQuestion = [](const char* text) { Recorded().questions.emplace_back(text); };
    // The returned pointer belongs to the record, so it is valid only while the keywords are
    // unchanged; a number out of range gives an empty text.
    hooks.interactKeyword = [](int number) {
        const auto& keywords = Recorded().keywords;
        return number >= 0 && number < static_cast<int>(keywords.size()) ? keywords[static_cast<std::size_t>(number)].c_str()
                                                                         : "";
    };
    hooks.clearInteractText = [] { ++Recorded().interactClears; };
    hooks.openChatEntry = [](const char* text, bool entered) {
        Recorded().chatEntry = text;
        Recorded().chatEntryEntered = entered;
    };
    hooks.draggedInventorySlot = [] { return Recorded().draggedSlot; };
    hooks.cancelDrag = [] { ++Recorded().drags; };
    hooks.draggedObject = [](int& kind) {
        kind = Recorded().dragKind;
        return Recorded().dragIndex;
    };
    hooks.storagePage = [](int& first, int& count) {
        first = Recorded().storageFirst;
        count = Recorded().storageCount;
    };
    hooks.clearStorageSelection = [] { ++Recorded().storageClears; };
    hooks.setModalFlag = [] { ++Recorded().modalFlags; };
    hooks.setMapPosition = [](int zone, int x, int y, int z) {
        Recorded().mapPositions = {zone, x, y, z};
    };
    hooks.playerZonePosition = [](int& zone, int& x, int& y, int& z) {
        // Outside a zone the outputs are left untouched, so the caller must check the result
        // first.
        if (!Recorded().inZone) return false;
        zone = Recorded().zone;
        x = 1200;
        y = 3400;
        z = 56;
        return true;
    };
    hooks.playerRealm = [] { return Recorded().realm; };
    hooks.serverRuleType = [] { return Recorded().serverRule; };
    hooks.playerName = [] { return Recorded().playerName.c_str(); };
    hooks.itemName = [](int) { return "Oak Bow"; };
    // Quiver slots start at 14, so slot 15 reads entry 1. A slot below 14 must not be passed.
    hooks.quiverSlotFilled = [](int slot) { return Recorded().quiverFilled[slot - 14] != 0; };
    hooks.merchantItemUsable = [](int) { return Recorded().merchantUsable; };
    hooks.selectedListRow = [](const char* list) {
        // Compares the text rather than the pointer; any other list name answers with the realm
        // row.
        return std::string(list) == "train_skills" ? Recorded().trainSkillRow : Recorded().trainRealmRow;
    };
    hooks.championSelection = [] { return Recorded().championSelection; };
    // This fixed 4 reappears as the second value of a champion train request.
    hooks.championTrainerLine = [] { return 4; };
    hooks.championSubclass = [] { return 3; };
    hooks.targetGroupMember = [](int) { ++Recorded().groupTargets; };
}

// Also undoes hooks that a test replaced after construction.
WindowActionRecorder::~WindowActionRecorder() { WindowActions() = m_saved; }
