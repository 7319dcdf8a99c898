/*
 * Puts chat entry back to rest: mode 0, an empty line, no chat target and cleared key states.
 */
#include "client/session/world_session.h"

#include "game/play/input/chat_entry.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/text_input_line.h"
#include "game/state/player/player_session.h"

void ResetChatEntry() {
    SetChatEntryMode(0);
    ChatEntryLine().SetText("");
    if (PlayerControlRecord* control = Session().records.control) {
        control->chatTarget = 0;
    }
    ClearKeyStates();
}
