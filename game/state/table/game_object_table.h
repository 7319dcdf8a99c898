#pragma once

#include <cstddef>
#include <cstdint>

#include "game/state/table/game_object.h"

// The table of objects in view: 2000 slots addressed by object id; id 0 is
// never handed out and means "no object".

inline constexpr int kGameObjectSlots = 2000;
inline constexpr int kGameObjectNameTables = 5;
inline constexpr int kGameObjectNameSize = 48;

// Name numbers of the five name tables.
inline constexpr int kGuildName = 0;
inline constexpr int kLastName = 1;
inline constexpr int kNamePrefix = 2;
inline constexpr int kObjectName = 3;
inline constexpr int kExtraLine = 4;

// Creates the 2000 zero-filled records and the five empty name tables (the
// play floor starts the table with its release hooks: InitGameObjectTable).
void CreateGameObjectTable();
// Frees every record, every name and the tables.
void FreeGameObjectTable();

// One more than the highest slot in use; every scan runs below it.
std::int32_t GameObjectHighestUsed();

// The record of an id; ids outside 0..1999 (or no table) give the shared
// all-zero record.
GameObject& GetGameObject(std::int32_t id);
bool IsGameObjectActive(std::int32_t id);
// The first object in use 1..count-1 with the server id; 0 for id 0 or none.
int FindObjectByServerId(int serverId);

// A new zero-filled object of the kind, not yet in use; 0 when no slot is free.
std::int32_t CreateGameObject(std::int16_t kind);
// Puts a created object into use and raises the highest-used count.
void MarkGameObjectInUse(std::int32_t id);
// Releases the object (through the table's hooks), stops its sounds and
// frees its slot.
void RemoveGameObject(std::int32_t id);
// Takes an object out of use and recounts the highest slot in use; nothing
// for an object not in use.
void TakeGameObjectOutOfUse(std::int32_t id);
// Replaces the slot's record by a zero-filled one and drops its names.
void ClearGameObjectSlot(std::int32_t id);

// Copies a name, cut to length-1 characters and always terminated; "" for
// an id out of range or a name never stored.
void GetGameObjectName(int nameNumber, std::int32_t id, char* buffer, std::size_t length);
// Stores the first 47 characters of the text as that name.
void SetGameObjectName(std::int32_t id, int nameNumber, const char* text);
bool HasGameObjectName(int nameNumber, std::int32_t id);
