#pragma once

#include <cstdint>

class NiAVObject;

// Rebuilds the skin partitions of every skinned geometry under the object so
// that none uses more than the bone limit (capped at 256) or more than the
// bones per vertex.
// provisional: the full version merges and splits the partitions of each skinned geometry
void RepartitionSkin(NiAVObject* pkObject, uint32_t uiBoneLimit, uint32_t uiBonesPerVertex);
