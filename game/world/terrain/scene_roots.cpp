#include "game/world/terrain/scene_roots.h"

int& WorldKind() {
    // provisional: the full version keeps the kind beside the global scene roots
    static int kind = kNoWorld;
    return kind;
}
