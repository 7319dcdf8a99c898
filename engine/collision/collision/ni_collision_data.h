#pragma once

#include <cstdint>
#include <memory>

#include "engine/collision/collision/ni_collision_intersect.h"
#include "engine/collision/volume/ni_bounding_volume.h"
#include "engine/core/scene/ni_collision_object.h"

class NiBoxTree;

// The collision data of one scene object: how it takes part in collision
// tests, its bounding volume in model and world space, its velocity, world
// copies of its vertices and normals, its oriented-box tree and the callback
// told about its contacts.
class NiCollisionData : public NiCollisionObject {
    NI_DECLARE_CLASS(NiCollisionData);
    NI_DECLARE_CREATE;

public:
    enum CollisionMode : uint32_t {
        NONE = 0,
        USE_TRIANGLES = 1,
        USE_OBBS = 2,
        CONTINUE = 3,
        NO_TEST = 4,
    };
    // Returns 0 to continue the tests of the pair, non-zero to end them.
    using CollideCallback = int (*)(NiCollisionIntersect& kIntersect);

    NiCollisionData();
    explicit NiCollisionData(NiAVObject* pkSceneObject);
    ~NiCollisionData() override;

    // The collision data of a scene object; null for a null object or one
    // whose collision object is not collision data.
    static NiCollisionData* FromObject(const NiAVObject* pkObject);

    CollisionMode GetPropagationMode() const { return m_ePropagate; }
    void SetPropagationMode(CollisionMode eMode) { m_ePropagate = eMode; }
    const NiVec3& GetLocalVelocity() const { return m_kLocalVelocity; }
    void SetLocalVelocity(const NiVec3& kVelocity) { m_kLocalVelocity = kVelocity; }
    const NiVec3& GetWorldVelocity() const { return m_kWorldVelocity; }
    void SetWorldVelocity(const NiVec3& kVelocity) { m_kWorldVelocity = kVelocity; }
    CollideCallback GetCollideCallback() const { return m_pfnCollideCallback; }
    void SetCollideCallback(CollideCallback pfnCallback) { m_pfnCollideCallback = pfnCallback; }

    NiBoundingVolume* GetModelABV() const { return m_pkModelABV.get(); }
    NiBoundingVolume* GetWorldABV() const { return m_pkWorldABV.get(); }
    // Takes ownership; makes and places the matching world volume.
    void SetModelABV(NiBoundingVolume* pkVolume);
    // Places the world volume by the scene object's world transform.
    void RefreshWorldABV();

    void UpdateWorldData() override;
    void ConvertOldRecord(const OldRecord& kRecord) override;

    // World copies of the geometry's vertices and normals.
    void CreateWorldVertices();
    void UpdateWorldVertices();
    void CreateWorldNormals();
    void UpdateWorldNormals();
    const NiVec3* GetWorldVertices() const { return m_pkWorldVertices.get(); }
    const NiVec3* GetWorldNormals() const { return m_pkWorldNormals.get(); }
    uint16_t GetWorldVertexCount() const { return m_usNumWorldVertices; }
    uint16_t GetWorldNormalCount() const { return m_usNumWorldNormals; }
    bool GetWorldVerticesDirty() const { return m_bWorldVerticesDirty; }
    bool GetWorldNormalsDirty() const { return m_bWorldNormalsDirty; }
    // The world vertices of a triangle; false (all null) without world
    // vertices or for a triangle that repeats a vertex.
    bool GetWorldTriangle(uint16_t usTriangle, NiVec3*& pkP0, NiVec3*& pkP1, NiVec3*& pkP2) const;

    // Builds the oriented-box tree over the triangles of a triangle shape or
    // strips, once.
    void CreateBoxTree(uint32_t uiLeafSize);
    NiBoxTree* GetBoxTree() const { return m_pkBoxTree.get(); }
    // The contact search of this object's box tree against the other's;
    // 1 ends the tests of the pair.
    int TestBoxTrees(float fStep, NiCollisionData& kOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                     NiAVObject* pkObject0, NiAVObject* pkObject1, uint32_t uiMaxDepth0, uint32_t uiMaxDepth1);

    // Tells the callbacks of both roots about a contact; 1 when one of them
    // asked to end the pair's tests.
    static int CallCollideCallbacks(NiCollisionIntersect& kIntersect);
    // "<name> = NONE" and so on.
    static char* GetModeName(const char* pcName, uint32_t uiMode);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void DescribeOwn(NiTextList& kTexts) const override;

    // When set (the game sets it once it writes velocities), every world
    // update derives the world velocity from the local one.
    static bool ms_bComputeWorldVelocity;

private:
    void CopyMembers(NiCollisionData* pkCopy, NiCopyContext& kContext) const;
    void StoreModelABV(NiBoundingVolume* pkVolume);

    NiVec3 m_kLocalVelocity;
    NiVec3 m_kWorldVelocity;
    CollisionMode m_ePropagate = USE_OBBS;
    std::unique_ptr<NiBoundingVolume> m_pkModelABV;
    std::unique_ptr<NiBoundingVolume> m_pkWorldABV;
    CollideCallback m_pfnCollideCallback = nullptr;
    std::unique_ptr<NiBoxTree> m_pkBoxTree;
    std::unique_ptr<NiVec3[]> m_pkWorldVertices;
    std::unique_ptr<NiVec3[]> m_pkWorldNormals;
    bool m_bWorldVerticesDirty = false;
    bool m_bWorldNormalsDirty = false;
    uint16_t m_usNumWorldVertices = 0;
    uint16_t m_usNumWorldNormals = 0;
};
