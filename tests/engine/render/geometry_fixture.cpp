/*
 * Builds the two quad meshes as new objects for the caller to take over. Both use the same four
 * positions, and the arrays passed to them come from new[].
 */
#include "tests/engine/render/geometry_fixture.h"

namespace GeometryFixture {

NiTriShape* Quad(const char* pcName)
{
    NiTriShape* pkShape = new NiTriShape(
        4, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), nullptr,
        Array<NiRGBA>({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}}),
        Array<NiPoint2>({{0, 0}, {1, 0}, {0, 1}, {1, 1}}), 1, 0, 2, Array<uint16_t>({0, 1, 2, 2, 1, 3}));
    pkShape->SetName(pcName);
    return pkShape;
}

NiTriStrips* QuadStrip(const char* pcName)
{
    // One strip of four indices gives 4 - 2 = 2 triangles, {0, 1, 2} and {2, 1, 3}, the same as
    // the list in Quad.
    NiTriStrips* pkStrips = new NiTriStrips(4, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
                                            nullptr, nullptr, nullptr, 0, 0, 2, 1, Array<uint16_t>({4}),
                                            Array<uint16_t>({0, 1, 2, 3}));
    pkStrips->SetName(pcName);
    return pkStrips;
}

}  // namespace GeometryFixture
