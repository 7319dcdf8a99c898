#pragma once

#include "engine/core/object/object_ref.h"

class NiNode;

// The scene root every world object hangs under.
// provisional: the renderer start-up creates it with its scene-wide properties and the shutdown releases it
extern ObjectRef<NiNode> gspScene;
