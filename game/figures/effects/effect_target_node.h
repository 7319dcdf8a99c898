#pragma once

class NiNode;

// The scene node of an effect template id (1 to 2000 or 10001 to 12000),
// created on first use; none for other ids.
// provisional: the full version builds the node from the registered effect template
NiNode* GetEffectTargetNode(int id);
