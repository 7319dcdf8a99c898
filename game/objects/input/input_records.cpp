#include "game/objects/input/input_records.h"

#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"

void BuildInputRecord(InputRecord& record, CommandRecord& commands) {
    // provisional: the full version reads the key bindings, the mouse and the movement keys into both records
    record = InputRecord{};
    commands = CommandRecord{};
}

void BuildChatModeInputRecord(InputRecord& record) {
    // provisional: the full version keeps the mouse and the movement held before chat entry began
    record = InputRecord{};
}

void BuildKeyboardInputRecord(InputRecord& record) {
    // provisional: the full version reads every bound key of the keyboard state tables
    record = InputRecord{};
    if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) {
        record.leaveRequest = 1;
    }
}

void PostProcessInput(InputRecord&) {
    // provisional: the full version resolves held keys, mouse-look and auto-run into the record
}

void ApplyCommandKeys(CommandRecord&) {
    // provisional: the full version runs the command keys (windows, targets, quick-bar slots) of the frame
}
