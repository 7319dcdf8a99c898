#pragma once

#include <cstdint>

// The outer-loop state word.
enum GameStateValue : std::int32_t {
    kStateQuit = -4,
    kStateFrontEnd = -1,
    kStateBackToFrontEnd = 0,
    kStateWorld = 1,
    kStateJoin = 2,
    kStateConnect = 3,
    kStateDisconnect = 4,
    kStateCharacterSelect = 7,
    kStateCharacterCreation = 11,
    kStateQuitRequest = 12,
    kStateWait = 14,
};

// The character slots' status: -1 unknown, 1 requested, 2 occupied, 0 empty.
inline constexpr int kSlotCount = 30;
struct SlotStatus {
    std::int32_t status = -1;
    std::int32_t value = 0;
};

// The words of the outer state loop and the main window.
struct ClientRun {
    std::int32_t gameState = kStateFrontEnd;
    std::int32_t startupFailed = 0;
    std::int32_t quitRequested = 0;
    std::int32_t abortToQuit = 0;
    unsigned char quitMessageSeen = 0;
    std::int32_t inputActivity = 0;
    unsigned char asleep = 0;
    std::int32_t windowedMode = 0;
    unsigned char secondInstance = 0;
    std::int32_t languageId = 0;
    // The login screen's loading bar in percent.
    std::int16_t loadingProgress = 0;
    // The display mode value the service sets for the world view.
    std::int32_t serviceDisplayMode = 0;
    // The figure mode of the last world session (the crash record carries it).
    unsigned char lastFigureMode = 2;
};

// The realm, region and character slot the player chose, and the status of
// the 30 character slots.
struct CharacterChoice {
    std::int32_t currentRealm = 0;
    std::int32_t currentRegion = 0;
    std::int32_t lastSlot = -1;
    SlotStatus slots[kSlotCount];
};

struct ClientState {
    ClientRun run;
    CharacterChoice choice;
};

// The client's state of the run. Main thread only.
ClientState& Client();

// Puts every slot's status back to unknown.
void ResetSlotStatuses();
