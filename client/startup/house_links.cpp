#include "client/startup/house_links.h"

#include <cstdio>
#include <cstring>

#include "client/diagnostics/chat_lines.h"
#include "client/messages/action_messages.h"
#include "client/messages/house_messages.h"
#include "client/messages/target_messages.h"
#include "game/play/player/targeting.h"
#include "ui/windows/housing/house_message_hooks.h"

namespace {

constexpr int kCommandSize = 32;

}  // namespace

void ConnectHouseMessages() {
    HouseMessageHooks hooks;
    hooks.sendTarget = SendMsg0;
    hooks.lastTarget = [] { return static_cast<int>(LastMsg0ServerId); };
    hooks.clearTarget = [] { SetPlayerTarget(0); };
    hooks.sendAppearance = SendMsg1;
    hooks.requestFriendList = SendMsg3;
    hooks.requestPermissions = SendMsg5;
    hooks.sendFriendLevel = SendMsg6;
    hooks.sendPermissions = [](const std::uint8_t (&record)[kPermissionRecordSize], int house, int level) {
        SendMsg7(record, house, level);
    };
    hooks.sendGardenPlacement = SendMsg12;
    hooks.sendGardenRemoval = [](int entry, int house) { SendMsg13(entry, house, 0); };
    hooks.sendRotation = [](int index, int group, int step, int form) {
        if (form == 3) {
            SendMsg14Kind3(index, group, step);
        } else {
            SendMsg14Kind2(index, group, step);
        }
    };
    hooks.sendTextCommand = [](const char* text) {
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "&%s", text);
        SendTextCommand(line, static_cast<int>(std::strlen(line)), 0, 0);
    };
    hooks.systemLine = [](const char* text) { SystemMessage("%s", text); };
    SetHouseMessageHooks(hooks);
}
