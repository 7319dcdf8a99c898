#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_av_object.h"

class NiGeometry;
class NiNode;

// One object (and triangle) a ray met.
struct NiRayPickResult {
    ObjectRef<NiAVObject> m_spObject;
    NiVec3 m_kPoint;
    // The hit lies at origin + distance * direction in world space.
    float m_fDistance = 0.0f;
    uint16_t m_usTriangle = 0;
    uint16_t m_ausVertex[3] = {};
    NiPoint2 m_kTexCoord;
    NiVec3 m_kNormal;
    NiRGBA m_kColor;
};

// Casts rays into a scene sub-tree and collects the objects and triangles
// they meet.
class NiRayPicker {
public:
    enum HitMode : uint32_t { HIT_ALL = 0, HIT_FIRST = 1 };
    enum Ordering : uint32_t { ORDER_BY_DISTANCE = 0, UNORDERED = 1 };
    enum TestLevel : uint32_t { TEST_BOUNDS = 0, TEST_TRIANGLES = 1 };
    enum ResultFrame : uint32_t { MODEL_FRAME = 0, WORLD_FRAME = 1 };

    NiRayPicker() = default;
    NiRayPicker(const NiRayPicker&) = delete;
    NiRayPicker& operator=(const NiRayPicker&) = delete;
    virtual ~NiRayPicker() { ClearResults(); }

    void ClearResults();
    // True when this pick hit something and results exist.
    bool PickObjects(const NiVec3& kOrigin, const NiVec3& kDirection, bool bAppend);
    // The ray against one triangle: distance t and barycentric u, v of
    // vertices 1 and 2.
    static bool RayTriangle(const NiVec3& kOrigin, const NiVec3& kDirection, const NiVec3& kP0, const NiVec3& kP1,
                            const NiVec3& kP2, bool bFrontOnly, NiVec3& kPoint, float& fT, float& fU, float& fV);
    // Stores a result in the first empty slot and makes it the last one.
    void AddResult(NiRayPickResult* pkResult);

    HitMode m_eHitMode = HIT_ALL;
    Ordering m_eOrdering = ORDER_BY_DISTANCE;
    TestLevel m_eTestLevel = TEST_TRIANGLES;
    ResultFrame m_eResultFrame = WORLD_FRAME;
    bool m_bFrontFacesOnly = true;
    bool m_bSkipHidden = false;
    ObjectRef<NiAVObject> m_spRoot;
    // Owned; slots may be empty after the closest-only reduction.
    std::vector<NiRayPickResult*> m_kResults;
    NiRayPickResult* m_pkLastResult = nullptr;
    bool m_bWantTexCoords = false;
    bool m_bWantNormal = false;
    bool m_bWantVertexNormals = false;
    bool m_bWantColor = false;

private:
    bool StopsAtFirst() const { return m_eHitMode == HIT_FIRST && m_eOrdering == UNORDERED; }
    bool HasResult() const;
    bool PickObject(const NiVec3& kOrigin, const NiVec3& kDirection, NiAVObject* pkObject);
    bool PickNode(const NiVec3& kOrigin, const NiVec3& kDirection, NiNode* pkNode);
    bool PickGeometry(const NiVec3& kOrigin, const NiVec3& kDirection, NiGeometry* pkGeometry);
    void SortByDistance();
    void KeepClosest();
};
