#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/texture/geometry/ni_tri_shape.h"
#include "engine/texture/geometry/ni_tri_strips.h"

class NiObject;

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

// Saves the object and loads it back (null when either fails).
ObjectRef<NiObject> RoundTrip(NiObject* pkObject);
std::string Save(NiObject* pkObject);
ObjectRef<NiObject> Load(const std::string& kBytes);

}  // namespace GeometryFixture
