/*
 * Does the per-frame work that the pre-game loops share and keeps the selection screen's slots in
 * step with the character records. The slot refresh compares each status with the one last pushed,
 * so a slot goes to the screen again only after a reset or a change of status. A reset call just
 * arms this state; the next plain call does the reading and pushing.
 */
#include "client/session/pregame/front_end_frame.h"

#include "client/main_loop/receive_pumps.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "game/play/input/mouse_input.h"
#include "platform/window/cursor.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/slots/slot_file.h"
#include "ui/pregame/slots/slot_summary.h"
#include "util/time/clock.h"

namespace {

int g_shownStatus[kSlotCount] = {};
bool g_readCachePending = false;
bool g_cacheWritten = false;

}  // namespace

float RunPregameFrameBody() {
    const auto clock = static_cast<std::uint32_t>(GetTime());
    ReceiveTcpPump(ServiceLink());
    if (MouseInput::captureMode != 0) {
        POINT point{};
        if (GetCursorPos(&point)) SetCursorPos(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    // The clock is cut to 32 bits before scaling; 50000 clock units become 1.0.
    return static_cast<float>(clock) * 0.00002f;
}

int BuildSlotSummaries(int reset) {
    CharacterChoice& chosen = Client().choice;
    if (reset != 0) {
        // 1 is neither of the two statuses that are pushed, 0 and 2, so the next call pushes each
        // slot of the realm that has one of them.
        for (int& shown : g_shownStatus) shown = 1;
        g_readCachePending = true;
        g_cacheWritten = false;
        return 0;
    }
    const bool online = ConnectionMode == kConnectionOnline;
    if (!online && g_readCachePending) {
        ReadCharacterCache(chosen.currentRealm);
        for (int i = 0; i < kSlotCount; ++i) {
            // A record with a name counts as a known character, so the loop below can push it.
            if (CharacterSlots[i].name[0] != '\0') chosen.slots[i].status = 2;
        }
        g_readCachePending = false;
    }
    const int base = RealmSlotBase(chosen.currentRealm);
    // A realm outside 1 to 3 pushes nothing.
    for (int i = base; i < base + kSlotsPerRealm && chosen.currentRealm >= 1 && chosen.currentRealm <= 3; ++i) {
        const int status = chosen.slots[i].status;
        if (status == g_shownStatus[i]) continue;
        if (status == 2) {
            const SlotSummary summary = BuildSlotSummary(CharacterSlots[i]);
            Pregame_SetSlotSummary(i - base, &summary);
            if (CharacterSlots[i].flagA != 0) Pregame_SetSlotChangeMark(i - base, 1);
            g_shownStatus[i] = 2;
        } else if (status == 0) {
            g_shownStatus[i] = 0;
            const SlotSummary empty;
            Pregame_SetSlotSummary(i - base, &empty);
            Pregame_SetSlotChangeMark(i - base, 0);
        }
    }
    if (online && !g_cacheWritten) {
        int known = 0;
        for (const SlotStatus& slot : chosen.slots) known += slot.status == 0 || slot.status == 2 ? 1 : 0;
        // The count runs over the slots of all realms; the cache is written when exactly
        // kSlotsPerRealm of them have status 0 or 2.
        if (known == kSlotsPerRealm) {
            WriteCharacterCache(chosen.currentRealm);
            g_cacheWritten = true;
        }
    }
    return 1;
}
