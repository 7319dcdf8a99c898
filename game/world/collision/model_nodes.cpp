#include "game/world/collision/model_nodes.h"

void RemoveModelNode(int) {
    // provisional: the full version removes the model node from the world's two collision groups
}
