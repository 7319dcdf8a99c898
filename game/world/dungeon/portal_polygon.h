#pragma once

#include <vector>

#include "engine/core/math/ni_vec3.h"

class NiGeometry;

// The polygon of a dungeon portal from the world-space vertices of its
// geometry: points closer than a tiny fraction of the bounding box's
// diagonal to a later point are dropped (the last point is always kept),
// then points 1 onwards are ordered so that every fan triangle (p0, pj,
// pj+1) turns the same way as the first three points.
std::vector<NiVec3> BuildPortalPolygon(std::vector<NiVec3> points);

// The geometry's vertices through its world transform.
std::vector<NiVec3> CollectWorldVertices(const NiGeometry& geometry);
