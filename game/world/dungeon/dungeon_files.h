#pragma once

#include "game/world/dungeon/dungeon_records.h"
#include "util/text/bounded_text.h"

class MemoryStream;

// Readers of the dungeon's text files (entries of the zone archive): each
// fills its list of the dungeon from the text and sets the list's count.
// Counts beyond a list's array and lines that name no record are refused
// with a line in the debug log; a line is read to at most 255 characters.

// Records one failure of the load: the error count grows and, with a format,
// the text becomes the last error.
void AddDungeonError(DungeonLists& lists, const char* format, ...) UTIL_PRINTF_FORMAT(2, 3);

// "dungeon.chunk": one template NIF name per line (a template-name proxy may
// replace it); an empty text fails.
bool LoadTemplateFile(MemoryStream& text, DungeonLists& lists);
// "dungeon.place": one room per line; ';' starts a comment line. An empty
// text fails.
bool LoadFixturesFile(MemoryStream& text, DungeonLists& lists);
// "dungeon.prop" and "dungeon.water": false for an empty text.
bool LoadPropsFile(MemoryStream& text, DungeonLists& lists);
bool LoadWaterFile(MemoryStream& text, DungeonLists& lists);
// "portals.csv": a header line, then from room, portal number, to room.
bool LoadPortalsFile(MemoryStream& text, DungeonLists& lists);
// "nifproxy.csv" and "texproxy.csv": name, replacement.
bool LoadTemplateProxyFile(MemoryStream& text, DungeonLists& lists);
bool LoadTextureProxyFile(MemoryStream& text, DungeonLists& lists);
// "dungeon.water.csv": room, water plane; fails when a room's 20 slots are
// full. Skipped (true) when the dungeon has no water planes.
bool LoadWaterPlaneLinks(MemoryStream& text, DungeonLists& lists);
// "sector.dat": [dungeonfix] and [sky].
void ReadDungeonSector(MemoryStream& text, DungeonSector& sector);
