/*
 * Shows an object's figure again after a change, either placed from the object's position and
 * heading or rebuilt with its held items. Both ways end in the same show and refresh steps.
 */
#include "client/handlers/objects/figure_refresh.h"

#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/placement/figure_placement.h"
#include "game/state/table/game_object_table.h"
#include "game/world/water/water_queries.h"

namespace {

void ShowFigure(int figure) {
    FigureShow(figure);
    FigureRefreshProperties(figure);
    FigureRefreshEffects(figure);
}

}  // namespace

void PlaceAndShowFigure(int object) {
    const GameObject& o = GetGameObject(object);
    PlaceFigure(o.figureId, o.x, o.y, o.z + GetFigureHeightOffset(object), o.heading, 0.0f);
    ShowFigure(o.figureId);
}

void RebuildAndShowFigure(int object) {
    GameObjectRebuildFigure(object, true);
    GameObjectAttachHeldItems(object);
    // The figure id is read after the rebuild, so an id changed by it is picked up.
    ShowFigure(GetGameObject(object).figureId);
}
