#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/windows/commands/command_words.h"

// The client's own slash commands in their matching order.

// What a command did with the line.
enum class CommandOutcome {
    kRecord,     // ran; the line enters the history
    kNoHistory,  // ran; the line stays out of the history
    kNotMine,    // not run here; matching goes on with the next rows
};

struct CommandCall {
    const char* line;
    const CommandWord* words;
    int count;
};

struct CommandRow {
    const char* name;
    std::uint16_t textId;  // the name is this localised text (0: fixed)
    std::size_t prefix;    // match the first prefix characters (0: the whole word)
    CommandOutcome (*run)(const CommandCall& call);
};

std::span<const CommandRow> CommandRows();
