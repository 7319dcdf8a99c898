#pragma once

#include <cstdint>

// The input records that player control builds each frame from the keyboard
// and the mouse.

// Leave-request values of an input record.
inline constexpr std::int32_t kLeaveWorldRequest = 2;

struct InputRecord {
    // 2 when the player asks to leave the world; non-zero after Escape in a
    // keyboard-only record.
    std::int32_t leaveRequest = 0;
};

struct CommandRecord {
    std::int32_t commands = 0;
};

// Builds the frame's input record and the command record.
void BuildInputRecord(InputRecord& record, CommandRecord& commands);
// Builds the input record while chat entry mode is on.
void BuildChatModeInputRecord(InputRecord& record);
// Builds the input record from the keyboard alone: its leave request is
// non-zero after Escape.
void BuildKeyboardInputRecord(InputRecord& record);
// Post-processes the frame's input record.
void PostProcessInput(InputRecord& record);
// Applies the command keys of a frame.
void ApplyCommandKeys(CommandRecord& commands);
