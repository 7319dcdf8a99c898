#include "game/objects/lifecycle/object_fade.h"

#include "game/objects/table/game_object_table.h"

void BeginObjectRemoval(int object) {
    // provisional: the full version also stops the creature, plays its death and lets it sink until its timer removes it
    GameObject& o = GetGameObject(object);
    if (o.inUse != 0 && o.kind == kCreatureKind && o.figureId != 0) {
        o.kind = kCorpseKind;
        o.serverId = 0;
        return;
    }
    RemoveGameObject(object);
}
