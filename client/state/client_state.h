#pragma once

#include <cstdint>

// The process-wide words of the outer state loop and the main window.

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
extern std::int32_t GameState;

extern std::int32_t StartupFailed;
extern std::int32_t QuitRequested;
extern std::int32_t AbortToQuit;
extern unsigned char QuitMessageSeen;
extern std::int32_t InputActivity;
extern unsigned char Asleep;
extern std::int32_t WindowedMode;
extern unsigned char SecondInstance;
extern std::int32_t LanguageId;

// The login screen's loading bar in percent.
extern std::int16_t LoadingProgress;

extern std::int32_t CurrentRealm;
extern std::int32_t CurrentRegion;
extern std::int32_t LastSlot;

// The status of the 30 character slots: -1 unknown, 1 requested, 2 occupied,
// 0 empty.
inline constexpr int kSlotCount = 30;
struct SlotStatus {
    std::int32_t status = -1;
    std::int32_t value = 0;
};
extern SlotStatus SlotStatusTable[kSlotCount];
void ResetSlotStatuses();

// The display mode value the service sets for the world view.
extern std::int32_t ServiceDisplayMode;

// The figure mode of the last world session (the crash record carries it).
extern unsigned char LastFigureMode;
