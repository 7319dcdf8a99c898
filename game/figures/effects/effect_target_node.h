#pragma once

#include "engine/core/object/object_ref.h"

class NiNode;

// A new scene node of an effect template id (a copy of the loaded template, so
// that each user attaches its own); none when the template is not loaded.
ObjectRef<NiNode> GetEffectTargetNode(int id);
