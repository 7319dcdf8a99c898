#pragma once

class NiAVObject;

// Every skinned triangle geometry below the object gets partitions that
// each use at most iLimit bones (at most 256) and iBonesPerVertex bones per
// vertex.
// provisional: the full version rebuilds or merges the partitions of each skinned geometry
void RepartitionSkin(NiAVObject* pkObject, int iLimit, int iBonesPerVertex);
