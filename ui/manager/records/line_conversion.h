#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_lists.h"

// The handlers' line and list records in the byte layouts of the player's
// tables (record_layouts.h): a line's title and entries with their order,
// icon, kind and place; a list entry's name, level, icon and range mark.
void WriteLineBytes(const SkillLine& kLine, std::uint8_t* pucOut);
// The effects bar as the icon bar line: an entry without a name shows no
// icon; the order is the entry's state. No entry carries a time left: the
// bar's countdowns start on their own.
void WriteEffectsBarBytes(const EffectsBar& kBar, std::uint8_t* pucOut);
void WriteListRecordBytes(const SheetListEntry& kEntry, std::uint8_t* pucOut);
// An entry of the interface list as a trade-skill record: its name, its
// value as the level, its icon, its shown value and its id as the skill.
void WriteTradeSkillRecordBytes(const InterfaceListRow& kRow, std::uint8_t* pucOut);
