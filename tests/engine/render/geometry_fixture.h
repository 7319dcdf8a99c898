#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"
#include "tests/engine/render/nif_fixture.h"

// Small hand-made meshes for geometry tests.
namespace GeometryFixture {

// A new[] copy of the values.
template <class T>
T* Array(std::initializer_list<T> kValues)
{
    T* pkArray = new T[kValues.size()];
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

// A unit quad of four vertices and two triangles in the z = 0 plane, with
// colours, one texture set and the given name.
NiTriShape* Quad(const char* pcName);
// The same quad as one strip of four indices.
NiTriStrips* QuadStrip(const char* pcName);

}  // namespace GeometryFixture
