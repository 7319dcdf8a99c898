/*
 * Accepts the call but leaves the object's skin partitions unchanged.
 */
#include "game/figures/skins/repartition_skin.h"

void RepartitionSkin(NiAVObject*, uint32_t, uint32_t) {}
