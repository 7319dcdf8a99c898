#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"

class CSpeedTreeRT;
class NiAlphaProperty;
class NiNode;
class NiTriShape;
class NiTriShapeData;
class NiTriStrips;
class NiTriStripsData;
class TreeLeafChanges;

// The game's object around one kit tree: a master loads a model with a seed
// and turns every level of detail of its branches, fronds and leaves into
// engine geometry under three nodes; instances share that data with nodes of
// their own. Each frame it shows the level of detail the camera distance
// asks for, fades the leaf levels and, without tree shaders, turns the
// master's leaf corners to the camera.
class SpeedTreeObject {
public:
    SpeedTreeObject(int iWindMethod, bool bNormals, bool bInstance);
    ~SpeedTreeObject();
    SpeedTreeObject(const SpeedTreeObject&) = delete;
    SpeedTreeObject& operator=(const SpeedTreeObject&) = delete;

    // From "archive://<archive>:<entry>" or a loose file.
    bool Load(const char* pcPath, uint32_t uiSeed);
    // Null when this tree is not loaded or the kit cannot make an instance:
    // an instance without a kit tree would have no nodes to place.
    std::unique_ptr<SpeedTreeObject> MakeInstance(float fX, float fY, float fZ) const;
    void Update(TreeLeafChanges* pkChanged);
    void Release();

    void SetLodLimits(float fNear, float fFar);
    void SetPosition(float fX, float fY, float fZ);
    // Integer extra data on every leaf geometry, read by the tree shader;
    // only in shader mode.
    void SetLeafIndex(int32_t iIndex);
    void SetLeafLightValues(int32_t iAmbient, int32_t iDiffuse, int32_t iEmissive);

    NiNode* GetBranchNode() const { return m_spBranchNode; }
    NiNode* GetLeafNode() const { return m_spLeafNode; }
    NiNode* GetFrondNode() const { return m_spFrondNode; }
    CSpeedTreeRT* GetKitTree() const { return m_pkKitTree.get(); }
    bool IsLoaded() const { return m_bLoaded; }
    const float* GetBoundingBox() const { return m_afBoundingBox; }
    int GetShownBranchLevel() const { return m_iShownBranchLevel; }
    int GetShownFrondLevel() const { return m_iShownFrondLevel; }
    const int* GetShownLeafLevels() const { return m_aiShownLeafLevels; }

private:
    void BuildBranchGeometry();
    void BuildFrondGeometry();
    void BuildLeafGeometry();
    void BuildNodes();
    void UpdateLeafLevels();
    void TurnLeafCorners(TreeLeafChanges* pkChanged);

    bool m_bReleased = false;
    bool m_bLoaded = false;
    std::unique_ptr<CSpeedTreeRT> m_pkKitTree;
    bool m_bNormals;
    bool m_bInstance;
    float m_afBoundingBox[6] = {};
    int m_iWindMethod;
    ObjectRef<NiNode> m_spBranchNode;
    std::vector<ObjectRef<NiTriStrips>> m_kBranchGeometry;
    std::vector<ObjectRef<NiTriStripsData>> m_kBranchData;
    ObjectRef<NiNode> m_spLeafNode;
    std::vector<ObjectRef<NiTriShape>> m_kLeafGeometry;
    std::vector<ObjectRef<NiTriShapeData>> m_kLeafData;
    ObjectRef<NiNode> m_spFrondNode;
    std::vector<ObjectRef<NiTriStrips>> m_kFrondGeometry;
    std::vector<ObjectRef<NiTriStripsData>> m_kFrondData;
    std::vector<ObjectRef<NiAlphaProperty>> m_kFrondAlpha;
    std::vector<ObjectRef<NiAlphaProperty>> m_kLeafAlpha;
    char m_acModelPath[256] = {};
    int m_aiShownLeafLevels[2] = {-1, -1};
    int m_iShownBranchLevel = -1;
    int m_iShownFrondLevel = -1;
    int m_aiLeafAlphaValues[2] = {-1, -1};
};

// The tree alpha property: blending off, alpha test "greater" against 128.
NiAlphaProperty* NewTreeAlphaProperty();
