#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "game/environment/sky/sky_phases.h"

class NiGeometry;
class NiTexture;
class NiTriShape;

// The sky's domes: the canopy and the cloud layers. Vertex 0 is the top;
// meridian i (azimuth i 2π/segments, 0 = east) and ring j (0 = highest) is
// vertex 1 + i rings + j; the canopy's bottom centre follows the rings.

// The arrays a sky mesh is made of; the domes also tell their rings' polar
// angles (radians), the other meshes their texture coordinates.
struct SkyMeshArrays {
    std::vector<NiVec3> vertices;
    std::vector<NiRGBA> colours;
    std::vector<NiPoint2> uv;
    std::vector<std::uint16_t> triangles;  // three indices each
    std::vector<float> ringAngles;
};

// The canopy: ring angles 0.25B, B, then B more per ring and 2B more for the
// last (B = cap angle / rings), ring colours from top towards bottom.
SkyMeshArrays BuildDomeArrays(const NiVec3& centre, int segments, int rings, float radius, float capDegrees,
                              const NiRGBA& top, const NiRGBA& bottom, bool bottomCentre);
// A cloud layer: rings evenly to the cap angle, all white.
SkyMeshArrays BuildCloudArrays(const NiVec3& centre, int segments, int rings, float radius, float capDegrees);

// The vertex index of a meridian's ring.
inline int SkyMeshVertex(int meridian, int ring, int rings) { return 1 + meridian * rings + ring; }

// Colours a dome from a gradient: top, the rings from east (azimuth 0) to
// west (π) and back, and the bottom centre.
void ApplyGradientColours(NiRGBA* colours, int segments, int rings, bool bottomCentre, const GradientColours& g);

// A cloud layer's texture coordinates: its rings projected onto the plane,
// repeated `tile` times.
void SetCloudCoordinates(NiPoint2* uv, int segments, int rings, const std::vector<float>& ringAngles, float tile);

// Scrolls u by dt speed / 1000; once the first vertex's u reached 1 every u
// drops back by 1 instead.
void ScrollCloudCoordinates(NiPoint2* uv, int count, float dt, float speed);

// One dome or cloud layer of a sky.
class SkyMesh {
public:
    static SkyMesh Dome(int segments, int rings, float radius, float capDegrees, bool bottomCentre);
    static SkyMesh Cloud(int segments, int rings, float radius, float capDegrees, float tile, NiTexture* texture);

    NiTriShape* Geometry() const { return geometry_; }
    int Segments() const { return segments_; }
    int Rings() const { return rings_; }
    bool HasBottomCentre() const { return bottomCentre_; }

    void ApplyGradient(const GradientColours& gradient);
    // A cloud layer's texture and repeat.
    void SetCloudTexture(NiTexture* texture);
    void SetCloudTile(float tile);
    void Scroll(float dt, float speed);
    // The alpha of one ring of every meridian.
    void SetRingAlpha(int ring, float alpha);

private:
    ObjectRef<NiTriShape> geometry_;
    int segments_ = 0;
    int rings_ = 0;
    float radius_ = 0.0f;
    bool bottomCentre_ = false;
    std::vector<float> ringAngles_;
};

// Vertex helpers; each marks the colours changed.
void SetAllVertexColours(NiGeometry* geometry, const NiRGBA& colour);
void MultiplyVertexAlphas(NiGeometry* geometry, float factor);
// alpha := (1 - b) a + b alpha, b clamped to 0..1.
void BlendVertexAlphas(NiGeometry* geometry, float a, float b);
void MarkColoursChanged(NiGeometry* geometry);
void MarkPositionsChanged(NiGeometry* geometry);
void MarkCoordinatesChanged(NiGeometry* geometry);
