#pragma once

#include "engine/core/math/ni_vec3.h"

// The world's horizontal origin: scene positions are world positions less
// the origin in x and y, with the height negated.
void WldGetWorldOrigin(float& x, float& y);
// A world point as a scene position.
NiVec3 WorldToScene(float x, float y, float z);
// A scene position as a world point.
void SceneToWorld(const NiVec3& point, float& x, float& y, float& z);
