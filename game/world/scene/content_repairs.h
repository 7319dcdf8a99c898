#pragma once

class NiAVObject;

// Repairs of known faults in the shipped models, run by the fixture and zone
// loaders.

// The waterfall of the third coth piece: its clouds, spray and two falls are
// drawn in their own accumulator slots, and on adapters that cannot draw the
// falls' layered textures the falls take one small shared texture.
void FixWaterfallMeshes(NiAVObject* node);
// On adapters that cannot draw some texture layouts (quirks 3 and 8): snow
// decals go (unless quirk 8), the moss-and-bark foliage takes one shared
// texturing property, the glowing cliff loses its glow map; moss puddles and
// water spots are detached and texture effects are taken off every node.
void FixContentTextures(NiAVObject* node);
// Releases the shared waterfall texture and the shared foliage texturing
// (when a zone is freed).
void ClearWaterfallResources();
