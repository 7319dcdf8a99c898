/*
 * Passes the figure of an object's creature mount to the interface, stopping early at id 0, at an
 * inactive mount or at one whose figure id is 0.
 */
#include "game/figures/objects/ridden_mount.h"

#include "game/figures/animation/animation_tables.h"
#include "game/state/table/game_object_table.h"
#include "ui/manager/calls/ifm_mount.h"

namespace {

constexpr int kStandAction = 8;

}  // namespace

void ShowRiddenMount(std::int32_t id) {
    if (id == 0) return;
    const std::int32_t mount = GetGameObject(id).mountId;
    if (mount <= 0 || !IsGameObjectActive(mount)) return;
    const GameObject& m = GetGameObject(mount);
    if (m.figureId == 0) return;
    IFM_SetMountFigure(m.size, m.figureId, GetFigureAnimationId(m.nifModel, kStandAction, false));
}
