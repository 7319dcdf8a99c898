#include "game/figures/objects/object_entry.h"

#include "game/objects/table/game_object_table.h"

void GameObjectEnterWorld(std::int32_t id) {
    // provisional: the full version builds the figure or model, its name plate and its effects before placing it
    MarkGameObjectInUse(id);
}
