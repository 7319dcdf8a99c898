#pragma once

// Integer distances between points, cut towards zero; a distance beyond the
// range of int gives the largest int.
int Distance2D(float dx, float dy);
int Distance3D(float dx, float dy, float dz);
