#include "game/figures/skins/skin_partitions.h"

void RepartitionSkin(NiAVObject*, int, int) {}
