/*
 * Puts a figure straight into the end pose of its death animation. The animation must be set
 * first, because that resets the state's time to 0 and the pose then uses the length of the new
 * animation.
 */
#include "game/figures/objects/figure_death.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"

namespace {

constexpr int kDeathAction = 9;

}  // namespace

void FigurePlayDeath(int figure) {
    const FigExtraData* record = GetFigExtraData(GetFigureRoot(figure));
    if (record == nullptr) return;
    const int animation = GetFigureAnimationId(record->iFigureNumber, kDeathAction, false);
    if (animation == 0) return;
    FigureSetAnimation(figure, animation);
    FigureAnimState* state = GetFigureAnimState(figure);
    // A rate of 0 keeps the time from running on past the pose.
    state->fRate = 0.0f;
    FigureApplyPose(figure, state->fLength);
}
