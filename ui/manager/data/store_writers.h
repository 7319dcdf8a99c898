#pragma once

#include <cstdint>
#include <string>

class InterfaceDataStore;

// Writers that turn game values into values of the interface data store.

// The clock step of a frame: "game_time" when the minute of the game's time
// of day changed ("%d:%02d AM" / "PM" on a 12-hour dial), then the timers.
void StepInterfaceClock(InterfaceDataStore& kStore, int& iLastMinute);
// The clock text of seconds of the day.
std::string FormatGameTime(int iSecondsOfDay);

// "chat_buffers.tmp" in the user's settings folder: the "system" and "chat"
// buffers kept from one run of the interface to the next. A missing file
// leaves both buffers empty. The file is replaced whole; false when it could
// not be written (the old file then stays as it was).
bool WriteChatBuffersFile(InterfaceDataStore& kStore);
void ReadChatBuffersFile(InterfaceDataStore& kStore);
// The same over an open file (the tests use it).
void WriteChatBuffers(InterfaceDataStore& kStore, std::FILE* pkFile);
void ReadChatBuffers(InterfaceDataStore& kStore, std::FILE* pkFile);

// Summary kind 28: experience in hundredths of a level.
void SetExperienceValues(InterfaceDataStore& kStore, int iValue);

// The player record of the character sheet (1616 bytes), read at the offsets
// the service fills.
inline constexpr int kCharacterSheetSize = 1616;
// True when the level rose to a level up to the auto-place cap from a
// level above 0 (the auto-place window then opens).
bool WriteCharacterSheet(InterfaceDataStore& kStore, const std::uint8_t* pucRecord, int iAutoPlaceCap);

// Relation table of the mini info and target windows: 0 -> 4, 1 -> 3,
// 2 -> 2, 3 -> 1, 4 -> 7, -1 -> 5, -2 -> 6, any other -> 0.
int MapRelation(int iRelation);
