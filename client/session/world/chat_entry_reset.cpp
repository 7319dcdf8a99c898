#include "client/session/world_session.h"

#include "game/objects/input/chat_entry.h"
#include "game/objects/input/keyboard_input.h"
#include "game/objects/input/text_input_line.h"
#include "game/objects/player/player_records.h"

void ResetChatEntry() {
    SetChatEntryMode(0);
    ChatEntryLine().SetText("");
    if (PlayerControlRecord* control = Player().control) {
        control->chatTarget = 0;
    }
    ClearKeyStates();
}
