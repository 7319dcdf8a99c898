/*
 * Runs the whole refresh after a change of equipment. Held items are attached before the show and
 * refresh calls, so the state pushed down the tree reaches their nodes too.
 */
#include "game/figures/objects/figure_equipment.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_items.h"
#include "game/state/player/own_object.h"
#include "game/state/table/game_object_table.h"
#include "ui/manager/calls/ifm_figure_view.h"

namespace {

// The interface's portrait shows the player's figure standing.
constexpr int kPortraitAction = 8;

}  // namespace

void GameObjectRefreshEquipment(int object) {
    WatchFigureCall("GameObjectRefreshEquipment", object);
    GameObjectRebuildFigure(object, true);
    GameObjectAttachHeldItems(object);
    // Without a figure the handle is 0, which the display calls ignore.
    const int figure = GetGameObject(object).figureId;
    FigureShow(figure);
    FigureRefreshProperties(figure);
    FigureRefreshEffects(figure);
    // Other objects stop here, since the portrait belongs to the player alone.
    if (!IsPlayersOwnObject(object)) return;
    const GameObject& o = GetGameObject(object);
    IFM_SetFigureView(figure, o.size, GetFigureAnimationId(o.nifModel, kPortraitAction, false));
}
