#pragma once

// The hook points of an object node: numbered nodes ("<prefix>01",
// "<prefix>02", ...) under a container node where a figure or an engine can
// be put. Shown, each carries a small clickable marker.

// The marker model and its names.
inline constexpr int kHookMarkerModel = 544;
inline constexpr int kSiegeHookKind = 2;

// Walks the hooks 1, 2, ... below count under the container, stopping at the
// first missing one. Shown, each hook gets a marker named
// "OHookPoint%08d" (number * 256, kind and owner * 65536 packed) and
// collides by its triangles; hidden, its children go and it no longer
// collides. Returns count when every hook below count exists, 0 when one of
// them, the container or the marker model is missing, and the index itself
// when the object node is empty.
int ObjectNodeSetupHookPoints(int iIndex, bool bShow, const char* pcPrefix, const char* pcContainer, int iCount,
                              int iOwner, int iKind);
