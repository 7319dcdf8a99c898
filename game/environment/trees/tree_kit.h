#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/environment/trees/tree_kit_geometry.h"
#include "game/environment/trees/tree_model.h"

// The two shown leaf levels the kit reports for a cross-fade: the level
// fading in and the one fading out, each with its alpha-test value.
struct TreeKitLeafLod {
    bool bActive = false;
    int iAlphaTest = 0;
    int iLevel = 0;
};

// The tree kit's tree: loads one of our tree model files, grows a variant of
// it from a seed (Compute), answers the geometry of every level of detail,
// picks levels from the camera distance, and turns the leaf billboards to
// the camera as the wind rocks them. Instances share their source's
// geometry and corner table and keep their own position and level.
class CSpeedTreeRT {
public:
    CSpeedTreeRT();
    ~CSpeedTreeRT();
    CSpeedTreeRT(const CSpeedTreeRT&) = delete;
    CSpeedTreeRT& operator=(const CSpeedTreeRT&) = delete;

    // Settings read by Compute and the wind.
    void SetWindStrength(float fStrength) { m_fWindStrength = fStrength; }
    void SetLocalMatrices(uint32_t uiStart, uint32_t uiCount);
    void SetBranchWindMethod(int iMethod) { m_iBranchWindMethod = iMethod; }
    void SetLeafWindMethod(int iMethod) { m_iLeafWindMethod = iMethod; }
    void SetBranchLightingMethod(int iMethod) { m_aiLightingMethods[0] = iMethod; }
    void SetLeafLightingMethod(int iMethod) { m_aiLightingMethods[1] = iMethod; }
    void SetFrondLightingMethod(int iMethod) { m_aiLightingMethods[2] = iMethod; }
    void SetNumLeafRockingGroups(int iGroups) { m_iRockingGroups = iGroups; }
    // Whether a later LoadTree keeps the file's bytes after reading (the
    // game always passes 0).
    static void SetKeepModelBytes(bool bKeep);
    // The texture-flip switch of the tree's leaf record and the instance
    // refresh switch: settings the kit keeps, nothing in the geometry.
    void SetLeafTextureFlip(int iFlip) { m_iLeafTextureFlip = iFlip; }
    void SetInstanceRefresh(int iRefresh) { m_iInstanceRefresh = iRefresh; }

    bool LoadTree(const char* pcPath);
    bool LoadTree(const uint8_t* pucData, uint32_t uiSize);
    // Grows the loaded model's variant of the seed. The transform is not
    // supported (null only); the strip flag asks for one strip per level.
    bool Compute(const float* pfTransform, uint32_t uiSeed, bool bCompositeStrips);
    void GetBoundingBox(float afBox[6]) const;

    uint16_t GetNumBranchLodLevels() const;
    uint16_t GetNumFrondLodLevels() const;
    uint16_t GetNumLeafLodLevels() const;
    const TreeKitStripGeometry& GetBranchGeometry() const;
    const TreeKitStripGeometry& GetFrondGeometry() const;
    // The strips of a frond level and the alpha-test value its fade asks;
    // null past the levels.
    const std::vector<std::vector<uint16_t>>* GetFrondGeometryIndexes(uint16_t usLevel, int& iAlphaTest) const;
    // Null past the leaf levels.
    const TreeKitLeafLevel* GetLeafDiscreteLod(uint16_t usLevel) const;
    // The corner table for the current camera and time and its length in
    // floats; null when empty.
    const float* GetLeafBillboardTable(uint32_t& uiFloats) const;
    uint16_t GetLeafBillboardsPerLevel() const;
    // The leaf levels shown at the current level of detail.
    void GetLeafLodLevels(TreeKitLeafLod akLevels[2]) const;

    // An instance over this tree's geometry; null when this tree has none.
    std::unique_ptr<CSpeedTreeRT> MakeInstance() const;
    void SetTreePosition(float fX, float fY, float fZ);
    void SetLodLimits(float fNear, float fFar);
    // Level of detail from the camera distance: 1 at or inside the near
    // limit, 0 at or beyond the far limit.
    void ComputeLodLevel();
    float GetLodLevel() const { return m_fLodLevel; }
    uint16_t GetDiscreteBranchLodLevel(float fLodLevel) const;
    uint16_t GetDiscreteFrondLodLevel(float fLodLevel) const;
    float GetLodNear() const { return m_fLodNear; }
    float GetLodFar() const { return m_fLodFar; }

    // The camera (scene position and view direction) and the wind clock of
    // every tree.
    static void SetCamera(const float afPosition[3], const float afDirection[3]);
    static void SetTime(float fSeconds);

    void DeleteTransientData();
    void DeleteBranchGeometry();
    static const char* GetCurrentError();

    // Geometry given directly, without a model.
    void SetGeometry(TreeKitGeometry kGeometry);

private:
    struct Shared;

    std::shared_ptr<Shared> m_spShared;
    std::vector<uint8_t> m_kModelBytes;
    std::unique_ptr<TreeModel> m_pkModel;
    float m_fWindStrength = 0.3f;
    uint32_t m_auiLocalMatrices[2] = {};
    int m_iBranchWindMethod = 0;
    int m_iLeafWindMethod = 0;
    int m_aiLightingMethods[3] = {};
    int m_iRockingGroups = 1;
    int m_iLeafTextureFlip = 0;
    int m_iInstanceRefresh = 0;
    float m_afPosition[3] = {};
    float m_fLodNear = 0.0f;
    float m_fLodFar = 0.0f;
    float m_fLodLevel = 1.0f;
};
