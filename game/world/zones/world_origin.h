#pragma once

// The world's horizontal origin: scene positions are world positions less
// the origin in x and y, with the height negated.
void WldGetWorldOrigin(float& x, float& y);
