#include "game/render/setup/render_globals.h"

#include "engine/core/scene/ni_node.h"

ObjectRef<NiNode> gspScene;
