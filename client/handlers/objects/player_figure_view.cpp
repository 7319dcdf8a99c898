/*
 * Hands the interface the player's own figure with values read from the game object at the time of
 * the call, so a later change of model or size needs another call.
 */
#include "client/handlers/objects/player_figure_view.h"

#include "game/figures/animation/animation_tables.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"
#include "ui/manager/calls/ifm_figure_view.h"

namespace {

constexpr int kStandingAction = 8;

}  // namespace

void RefreshPlayerFigureState(const PlayerState* state) {
    if (state == nullptr || !IsGameObjectActive(state->ownObjectId)) return;
    const GameObject& o = GetGameObject(state->ownObjectId);
    IFM_SetFigureView(o.figureId, o.size, GetFigureAnimationId(o.nifModel, kStandingAction, false));
}
