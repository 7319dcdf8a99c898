#include "client/state/client_state.h"

std::int32_t GameState = kStateFrontEnd;
std::int32_t StartupFailed = 0;
std::int32_t QuitRequested = 0;
std::int32_t AbortToQuit = 0;
unsigned char QuitMessageSeen = 0;
std::int32_t InputActivity = 0;
unsigned char Asleep = 0;
std::int32_t WindowedMode = 0;
unsigned char SecondInstance = 0;
std::int32_t LanguageId = 0;
std::int16_t LoadingProgress = 0;
std::int32_t CurrentRealm = 0;
std::int32_t CurrentRegion = 0;
std::int32_t LastSlot = -1;
SlotStatus SlotStatusTable[kSlotCount];
std::int32_t ServiceDisplayMode = 0;
unsigned char LastFigureMode = 2;

void ResetSlotStatuses() {
    for (SlotStatus& slot : SlotStatusTable) slot.status = -1;
}
