#pragma once

// What the game windows' commands need of the service, the interface and the
// world. The interface calls default to the interface manager's flat calls
// and its windows; the service calls, the world's values and the player's
// actions are installed by the client at start-up and do nothing (or report
// "none") until then.

// Client messages the windows ask for, by their message code. The values a
// message carries are listed beside it.
enum WindowRequest : int {
    kRequestStorageClosed = 29,     // none
    kRequestWarMapsSeen = 67,       // none
    kRequestMapState = 72,          // a: sub-command 0-2 or 100 + map shown; b: value
    kRequestQuestDelete = 79,       // a-d
    kRequestHookPointBuy = 100,     // a, b
    kRequestRealmBonuses = 102,     // none
    kRequestUseRequest = 113,       // a: slot, b: use kind
    kRequestRemoveConc = 118,       // a: effect
    kRequestMerchantBuy = 120,      // a: merchant item, b: quantity
    kRequestInteract = 121,         // a: slot
    kRequestTrain = 124,            // a: row (realm rows + 100)
    kRequestTrainChampion = 1124,   // a: ability line, b: trainer line, c: ability index
    kRequestDestroyItem = 128,      // a: slot
    kRequestAnswer = 130,           // a: kind, b-d: values, e: answer
    kRequestGroupState = 132,       // a: mode
    kRequestGroupQuery = 133,       // a: mode
    kRequestGroupInvite = 135,      // none
    kRequestPetCommand = 138,       // a-c
    kRequestServerAnswer = 152,     // none
    kRequestGroupDisband = 159,     // none
    kRequestBonuses = 202,          // none
    kRequestDelve = 216,            // a: kind, b: index
    kRequestEffectsFlag = 220,      // none
    kRequestMoveItem = 221,         // a: to, b: from, c: count
    kRequestSlotAction = 224,       // a: slot
    kRequestEmblem = 226,           // a-d
    kRequestSiege = 245,            // a: command, b: argument
};

struct WindowRequestValues {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    int e = 0;
};

struct WindowActionHooks {
    // --- the service ---
    void (*sendRequest)(WindowRequest request, const WindowRequestValues& values) =
        [](WindowRequest, const WindowRequestValues&) {};
    // A text command as it travels ("&..."), at most 31 characters kept by
    // the callers that say so.
    void (*sendTextCommand)(const char* text) = [](const char*) {};
    // A generated slash line ("/..."), with the chat line kind.
    void (*sendChatLine)(const char* text, int kind) = [](const char*, int) {};

    // --- the interface (defaults: the interface manager's flat calls) ---
    void (*showWindow)(int kind, bool show);
    bool (*isWindowShown)(int kind);
    void (*systemLine)(const char* text);
    // Shows the help topic under its title and opens the help window.
    void (*showHelpTopic)(const char* topic, const char* title);
    // Puts the question into the confirmation box, with accept and decline
    // buttons.
    void (*askQuestion)(const char* text);
    // The text of keyword `number` of the interact window; empty for none.
    const char* (*interactKeyword)(int number) = [](int) { return ""; };
    void (*clearInteractText)();
    // Opens chat entry in command kind with the text; `entered` marks it as
    // typed so that the next chat step sends it.
    void (*openChatEntry)(const char* text, bool entered);
    // The inventory slot of the dragged inventory item (-1 none).
    int (*draggedInventorySlot)() = [] { return -1; };
    void (*cancelDrag)() = [] {};
    // The dragged object's slot kind (5 inventory, 27 storage, ...) and its
    // index; -1 when nothing is dragged.
    int (*draggedObject)(int& kind) = [](int& kind) {
        kind = 0;
        return -1;
    };
    // The storage window's first inventory slot and the slot count of the
    // item list it shows.
    void (*storagePage)(int& first, int& count) = [](int& first, int& count) { first = count = 0; };
    // Forgets the storage window's (slot kind 27) selection.
    void (*clearStorageSelection)() = [] {};
    void (*setModalFlag)() = [] {};
    // The map windows' player marker: zone id, zone-relative x, y, height.
    void (*setMapPosition)(int zone, int x, int y, int z) = [](int, int, int, int) {};
    // The siege window's selected ammunition 0-19, -1 for none.
    int (*siegeAmmunition)() = [] { return -1; };
    void (*clearMerchantSelection)();
    // The selected row of an interface list ("train_skills", "train_realm"),
    // -1 none.
    int (*selectedListRow)(const char* list) = [](const char*) { return -1; };
    // The champion window: selected ability (line * 256 + ability, counted
    // from 1; -1 none) and the window's subclass number.
    int (*championSelection)() = [] { return -1; };
    int (*championSubclass)() = [] { return 0; };
    // Asks whether to delete the journal's selected quest.
    void (*askDeleteQuest)() = [] {};
    // Name `index` of the interface's name list, empty for none.
    const char* (*nameListEntry)(int index) = [](int) { return ""; };
    void (*refreshTrainerWindow)() = [] {};
    // Sends the command that sets the selected title of the available titles.
    void (*sendSelectedTitle)() = [] {};
    // The keep upgrade window's chosen level and type.
    void (*keepUpgradeChoice)(int& level, int& type) = [](int& level, int& type) { level = type = 0; };
    // The emblem picker's four chosen values.
    void (*emblemChoice)(int (&values)[4]) = [](int (&values)[4]) { values[0] = values[1] = values[2] = values[3] = 0; };

    // --- the world ---
    // The zone under the player and the position relative to it; false when
    // the player stands in none.
    bool (*playerZonePosition)(int& zone, int& x, int& y, int& z) = [](int&, int&, int&, int&) { return false; };
    // The player's realm (1-3), 0 without a player object.
    int (*playerRealm)() = [] { return 0; };
    int (*serverRuleType)() = [] { return 0; };
    bool (*playerDead)() = [] { return false; };
    const char* (*playerName)() = [] { return ""; };
    // The item name of an inventory slot, empty for none.
    const char* (*itemName)(int slot) = [](int) { return ""; };
    // Filled quiver slot (14-17).
    bool (*quiverSlotFilled)(int slot) = [](int) { return false; };
    // The server id of the player's siege weapon, -1 without one.
    int (*siegeWeaponId)() = [] { return -1; };
    // The merchant item exists and carries no "cannot use" mark.
    bool (*merchantItemUsable)(int item) = [](int) { return false; };
    // The trainer's champion line.
    int (*championTrainerLine)() = [] { return 0; };

    // --- the player's own actions ---
    void (*toggleAttackMode)() = [] {};
    void (*toggleSitting)() = [] {};
    void (*autoFollow)(int distance, int mode) = [](int, int) {};
    // Steps the compass 0 -> 1 -> 2 -> 0: hidden, shown in its first style,
    // shown in its second.
    void (*cycleCompassMode)() = [] {};
    // Targets group member 0-7 (nothing without one) and refreshes the target.
    void (*targetGroupMember)(int member) = [](int) {};
    void (*targetPet)() = [] {};
};

WindowActionHooks& WindowActions();
