/*
 * Finds a rider's horse and returns its figure, building one only if the horse is active and has
 * none yet.
 */
#include "game/figures/objects/horse_figure.h"

#include "game/figures/objects/object_entry.h"
#include "game/state/table/game_object_table.h"

int BuildHorseFigure(int rider)
{
    const auto horse = static_cast<std::int32_t>(GetGameObject(rider).horseId);
    if (horse == 0 || !IsGameObjectActive(horse))
        return 0;
    const GameObject& kHorse = GetGameObject(horse);
    return kHorse.figureId != 0 ? kHorse.figureId : BuildGameObjectFigure(horse);
}
