/*
 * Applies friend, assist, ground target, sight and second target messages to the client's state
 * and shows the outcome through windows, chat lines and sound. Handlers that name an object first
 * turn its server id into an index of the object table, where 0 means the client doesn't know the
 * object. Friend messages go through one shared path that checks the whole payload before it
 * changes the list. The ground target and the second target are both kept in the session's
 * selection record.
 */
#include "client/handlers/social/social_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "client/diagnostics/chat_lines.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/messages/target_messages.h"
#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/records/friends_online.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/play/player/targeting.h"
#include "game/world/picking/line_of_sight.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "util/string_table.h"

namespace {

constexpr int kFriendsWindow = 20;
constexpr int kFriendEnteredSound = 5;
constexpr int kFriendLeftSound = 6;
constexpr int kAssistCleared = 2;
constexpr int kAssistFollow = 1;
constexpr int kQuietRegion = 27;
constexpr int kGroundAssistRange = 4096;
constexpr std::int32_t kGroundTargetSet = 1999;
constexpr int kSecondTargetWindow = 8;
constexpr int kSecondTargetIcons = 6;

// Calls visit with each name of a friends message, up to its 0 length;
// false when one runs past the payload.
template <class Visit>
bool ForEachName(const ServerMessage& message, Visit&& visit) {
    PayloadReader reader(message.payload, message.length);
    for (;;) {
        if (!reader.Holds(reader.Position(), 1)) return false;
        const int length = reader.U8();
        if (length == 0) return true;
        if (!reader.Holds(reader.Position(), length)) return false;
        char name[kFriendNameSize];
        reader.Text(length, name, sizeof name);
        visit(name);
    }
}

void ShowFriends(int sound) {
    IFM_RefreshWindow(kFriendsWindow);
    // The cast passes the stored names as one block of fixed rows, so each element of names must
    // stay exactly kFriendNameSize characters wide.
    IFM_SetMiniFriendsText(reinterpret_cast<const char (*)[kFriendNameSize]>(FriendsOnline().names.data()),
                           FriendsOnline().count);
    PlayInterfaceSound(Client().choice.currentRealm, sound, 0);
}

void ApplyFriends(const ServerMessage& message, bool entered) {
    // The first pass visits with an empty function purely to check the lengths. A message that
    // breaks off halfway is thus refused before any friend is entered or removed, and the second
    // pass can ignore the result.
    if (!ForEachName(message, [](const char*) {})) {
        DebugLog("Friends message refused: a name runs past the payload\n");
        return;
    }
    ForEachName(message, [entered](const char* name) {
        if (entered) {
            FriendsOnline().Enter(name);
            SystemMessage(GetGameText("Your friend, %s, just entered the game.", 266), name);
        } else if (FriendsOnline().Leave(name)) {
            SystemMessage(GetGameText("Your friend, %s, just left the game.", 267), name);
        }
    });
    ShowFriends(entered ? kFriendEnteredSound : kFriendLeftSound);
}

void ShowSecondTarget(int object, int first, int second) {
    const GameObject& o = GetGameObject(object);
    char level[16];
    std::snprintf(level, sizeof level, "%d", o.level);
    IFM_SetSecondTarget(level, first, second, o.health);
}

}  // namespace

// Estimates the distance without a square root: the longer side plus half the shorter. With 3000
// and 2000 it gives 4000, which is in range; with 3000 and 2200 it gives 4100, which is not. Both
// arguments must be absolute differences, as a negative one would shrink the sum.
bool WithinGroundAssistRange(int dx, int dy) {
    return std::max(dx, dy) + std::min(dx, dy) / 2 <= kGroundAssistRange;
}

void ApplyFriendEntered(const ServerMessage& message) { ApplyFriends(message, true); }

void ApplyFriendLeft(const ServerMessage& message) { ApplyFriends(message, false); }

// Result 2 clears the target, 1 starts following the object and 0 selects it if it is known and
// visible. Other results change nothing. An unknown object gets a chat line for result 0 but is
// passed over silently for result 1.
void ApplyAssistResult(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int object = FindObjectByServerId(reader.U16At(0));
    const int result = reader.U8At(2);
    if (result == kAssistCleared) {
        SetPlayerTarget(0);
        RefreshPlayerTargetDisplay();
        if (Combat().inCombat != 0 && Client().choice.currentRegion == kQuietRegion) SendMsg116(0, 0);
    } else if (result == kAssistFollow) {
        if (object != 0) StartFollow(object, 0, kFollowMode);
    } else if (result == 0) {
        if (object == 0) {
            SystemMessage("%s", GetGameText("You can't assist with that target!", 263));
        } else if (IsObjectVisible(object)) {
            SetPlayerTarget(object);
            RefreshPlayerTargetDisplay();
        } else {
            SystemMessage("%s", GetGameText("That target is not visible to you!", 264));
        }
    }
}

void ApplyGroundAssist(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::uint32_t x = reader.U32At(0), y = reader.U32At(4), z = reader.U32At(8);
    const PlayerMotion* motion = Session().records.motion;
    // The message's coordinates are unsigned 32-bit values, so the differences are taken in 64
    // bits, where they can neither wrap nor overflow. Without a motion record the distance is
    // measured from 0, 0.
    const std::int64_t px = motion != nullptr ? static_cast<std::int64_t>(motion->x) : 0;
    const std::int64_t py = motion != nullptr ? static_cast<std::int64_t>(motion->y) : 0;
    const std::int64_t dx = std::llabs(px - static_cast<std::int64_t>(x));
    const std::int64_t dy = std::llabs(py - static_cast<std::int64_t>(y));
    // The coarse test against 8192 comes first so that the casts to int can't lose bits. A
    // difference of 8192 still passes it and is then refused by the exact test. Height takes no
    // part in the range.
    if (dx > kGroundAssistRange * 2 || dy > kGroundAssistRange * 2 ||
        !WithinGroundAssistRange(static_cast<int>(dx), static_cast<int>(dy))) {
        SystemMessage("%s", GetGameText("You attempt a GroundAssist, but the target is out of range!\n", 972));
        return;
    }
    PlayerSelection& selection = Session().selection;
    selection.groundTargetX = static_cast<float>(x);
    selection.groundTargetY = static_cast<float>(y);
    selection.groundTargetZ = static_cast<float>(z);
    selection.groundTargetState = kGroundTargetSet;
    SystemMessage("%s", GetGameText("Your ground target has been set with GroundAssist.", 973));
}

void ApplyLineOfSightQuery(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int firstId = reader.U16At(0), secondId = reader.U16At(2);
    const int first = FindObjectByServerId(firstId);
    const int second = FindObjectByServerId(secondId);
    // No answer is sent when either object is unknown. Otherwise the reply repeats the server's
    // own ids, since the table indexes have meaning only inside the client.
    if (first == 0 || second == 0) return;
    SendLineOfSightAnswer(firstId, secondId, HasLineOfSight(first, second));
}

// State 0 drops the second target and hides its window, 1 updates the values shown and 2 selects
// the object and opens the window. The icon row is sent to the interface after each of them.
void ApplySecondTarget(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int serverId = reader.U16At(0);
    const int object = FindObjectByServerId(serverId);
    const int state = reader.U8At(2);
    const int first = reader.U8At(3), second = reader.U8At(5);
    PlayerSelection& selection = Session().selection;
    if (state == 0) {
        if (object != 0) GetGameObject(object).secondTarget = 0;
        selection.secondSelection = 0;
        selection.secondSelectionServerId = 0;
        IFM_ShowWindow(kSecondTargetWindow, 0);
    } else if (state == 1) {
        // An update for an unknown object shows an empty level and a health of -1. One for a known
        // object counts only while that object is the current second selection.
        if (object == 0) {
            IFM_SetSecondTarget("", first, second, -1);
        } else if (object == selection.secondSelection) {
            ShowSecondTarget(object, first, second);
        }
    } else if (state == 2 && object != 0) {
        selection.secondSelection = object;
        selection.secondSelectionServerId = serverId;
        GetGameObject(object).secondTarget = 1;
        ShowSecondTarget(object, first, second);
        IFM_ShowWindow(kSecondTargetWindow, 1);
    }
    const int icons = std::min<int>(reader.U8At(4), kSecondTargetIcons);
    int spells[kSecondTargetIcons] = {};
    int shown = 0;
    // The count is capped at the array's six entries, and the loop also stops where the payload
    // ends. With a count of 8 and 13 bytes, the numbers at 9 and 11 are read, the one at 13 isn't
    // held, and two icons are shown.
    for (int i = 0; i < icons && reader.Holds(9 + 2 * i, 2); ++i) spells[shown++] = reader.U16BigAt(9 + 2 * i);
    IFM_SetSecondTargetIcons(spells, shown);
}
