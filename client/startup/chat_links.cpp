/*
 * Fills the chat pipeline's table of callbacks with the client's senders and state readers. The
 * callbacks read session and account data each time they are called, so values that change after
 * start-up are seen.
 */
#include "client/startup/chat_links.h"

#include "client/messages/action_messages.h"
#include "client/session/debug_commands.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "ui/windows/chat/chat_services.h"

namespace {

int TargetServerId() {
    const std::int32_t target = Session().selection.currentTarget;
    // Returns 0 for no usable target: an index of 0 or less, or one at or past kGameObjectSlots,
    // must not reach GetGameObject.
    return target > 0 && target < kGameObjectSlots ? static_cast<int>(GetGameObject(target).serverId) : 0;
}

void TargetName(char* buffer, std::size_t size) {
    GetGameObjectName(kObjectName, Session().selection.currentTarget, buffer, size);
}

}  // namespace

void ConnectChatHooks() {
    ChatServices& chat = ChatLinks();
    chat.sendTextCommand = [](const char* text, int length) { SendTextCommand(text, length, 0, 0); };
    chat.runDebugCommand = RunDebugCommand;
    chat.inWorld = [] { return Client().run.gameState == kStateWorld; };
    chat.privilegeLevel = [] { return static_cast<int>(Replies().account.privilegedAccount); };
    chat.targetServerId = TargetServerId;
    chat.targetName = TargetName;
}
