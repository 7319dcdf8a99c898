#pragma once

#include <cstddef>

#include "ui/windows/commands/command_words.h"

// The slash commands that take more than one step. Each receives the split
// words (word 0 the command with its "&") and the word count, checks its
// arguments and reports through system lines or the information window.

void RpFilterCommand(const CommandWord* words, int count);
void ShowRpFilterList();
void ToggleIgnoreCommand(const char* name);
void ShowIgnoreList();
void MerchantBuyCommand(const CommandWord* words, int count);
void CraftRealmCommand(const CommandWord* words);
void EffectsCommand(const CommandWord* words);
void NameVisibilityCommand(const CommandWord* words, int count);
void QuickBindCommand(const CommandWord* words, int count);
void QuickUnbindCommand(const CommandWord* words);
void QuickbarCommand(const CommandWord* words, int count);
void ClientSleepCommand(const CommandWord* words, int count);
const char* ClientSleepModeName(int mode);
// The location line as an unlogged system line.
void ShowLocation();
// The location text into out (outSize bytes).
void FormatLocation(char* out, std::size_t outSize);

// The direction in degrees of a heading of 4096 a turn (0 faces 180).
int LocationDirection(int heading);
// The number written right after a command name of nameLength characters
// ("&mbuy5" gives 5); 0 when none is.
int NumberAfterName(const CommandWord& word, std::size_t nameLength);
