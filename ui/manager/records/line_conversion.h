#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_lists.h"

// The handlers' line and list records in the byte layouts of the player's
// tables (record_layouts.h): a line's title and entries with their order,
// icon, kind and place; a list entry's name, level, icon and range mark.
void WriteLineBytes(const SkillLine& kLine, std::uint8_t* pucOut);
void WriteListRecordBytes(const SheetListEntry& kEntry, std::uint8_t* pucOut);
