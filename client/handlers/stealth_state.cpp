/*
 * Applies a stealth state from the server to the player's own figure. A message counts only when
 * its first 16 bits match the player's own server id; the byte after them picks the state. Two
 * states belong to one flag and render mode, the rest to the other pair, so ending one kind of
 * stealth leaves the other as it was.
 */
#include "client/handlers/stealth_state.h"

#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/held_items.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"

std::int32_t StealthFlag = 0;
std::int32_t SecondStealthFlag = 0;

namespace {

constexpr int kHidden = 3;
constexpr int kShown = 2;
constexpr int kSecond = 1;
constexpr std::int16_t kSpecialRenderState = 2;
constexpr int kHiddenRenderMode = 2;
constexpr int kSecondRenderMode = 1;
constexpr int kSpecialRenderMode = 3;

}  // namespace

void ApplyStealthState(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    if (reader.U16At(0) != GetPlayerStat(kOwnServerIdStat)) return;
    const int state = reader.U8At(2);
    const int own = message.state != nullptr ? message.state->ownObjectId : 0;
    // Without an active object there is no figure to change, so the flag alone is recorded.
    if (!IsGameObjectActive(own)) {
        if (state == kHidden) StealthFlag = 1;
        if (state == kSecond) SecondStealthFlag = 1;
        return;
    }
    GameObject& o = GetGameObject(own);
    // In this display state the handling ends before the switch: the flags, part toggles and held
    // items stay as they are.
    if (o.displayState == kSpecialRenderState) {
        FigureSetRenderMode(o.figureId, 0, kSpecialRenderMode);
        return;
    }
    switch (state) {
        case kHidden:
            StealthFlag = 1;
            FigureSetRenderMode(o.figureId, 1, kHiddenRenderMode);
            ApplyHeldItemsStateOn(own);
            o.partToggle2 = 1;
            break;
        case kShown:
            StealthFlag = 0;
            FigureSetRenderMode(o.figureId, 0, kHiddenRenderMode);
            ApplyHeldItemsStateOff(own);
            o.partToggle2 = 0;
            break;
        case kSecond:
            SecondStealthFlag = 1;
            FigureSetRenderMode(o.figureId, 1, kSecondRenderMode);
            o.partToggle1 = 1;
            break;
        // State 0, for example, lands here; StealthFlag and render mode 2 are untouched, so a
        // player hidden by state 3 stays hidden.
        default:
            SecondStealthFlag = 0;
            FigureSetRenderMode(o.figureId, 0, kSecondRenderMode);
            o.partToggle1 = 0;
            break;
    }
}
