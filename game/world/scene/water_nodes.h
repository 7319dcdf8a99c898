#pragma once

class NiAVObject;

// Water named in the models: water proxies and waterfalls.

// Nodes named "waterproxy..." (longer than 9 characters, case-sensitive)
// make their geometry water proxies.
void MarkWaterProxies(NiAVObject* node);
// Every geometry below becomes "waterproxy geometry" in accumulator order 3:
// a lake surface of the river manager, or, with the old rivers, blended
// geometry that tests depth without writing it and draws both faces.
void MakeWaterProxyGeometry(NiAVObject* node);
// A "waterfallbase<rest>" node's particle bound is lowered and grown to
// reach the "water<rest>" shape of the world tree, so that the fall is not
// culled while its pool is in view.
void AdjustWaterfallBounds(NiAVObject* node);
