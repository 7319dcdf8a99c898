/*
 * Remembers which object's text menu is open, as one shared value that starts at 0.
 */
#include "game/play/dialogs/text_menu_speaker.h"

namespace {

std::int32_t speaker = 0;

}  // namespace

std::int32_t TextMenuSpeaker() {
    return speaker;
}

void SetTextMenuSpeaker(std::int32_t serverId) {
    speaker = serverId;
}
