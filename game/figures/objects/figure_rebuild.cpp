#include "game/figures/objects/figure_rebuild.h"

void GameObjectRebuildFigure(int object, bool force) {
    // provisional: the full version releases the object's figure and builds it again from its model and variant
    (void)object;
    (void)force;
}

void RefreshObjectFigureParts(int object) {
    // provisional: the full version shows or hides the figure's part meshes by the object's toggles
    (void)object;
}

void SetObjectPartState(int value, int object, bool rebuild) {
    // provisional: the full version stores the part-display state that hides the figure's part meshes
    (void)value;
    if (rebuild) GameObjectRebuildFigure(object, true);
}
