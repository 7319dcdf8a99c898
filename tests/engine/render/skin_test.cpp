/*
 * Checks vertex blending by bones and the splitting of a skinned mesh into partitions with limited
 * bones. Bone weights are written as plain lists, turned into skin data by one helper and joined
 * with a small strip of triangles by another. The blending test poses two bones, updates the scene
 * and compares the blended positions with hand-worked ones. The partition tests build from the
 * same strip under different limits, including one where the build has to fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "tests/engine/render/geometry_fixture.h"

using namespace GeometryFixture;

namespace {

// Bones given as lists of {vertex, weight}.
NiSkinData* Skin(std::vector<std::vector<NiSkinData::BoneVertData>> kBones, const NiVec3* pkPositions)
{
    // One array of bones, each with its own weight array, is handed to the NiSkinData; nothing in
    // the test releases them.
    auto* pkBoneData = new NiSkinData::BoneData[kBones.size()];
    for (size_t b = 0; b < kBones.size(); ++b) {
        // The count is stored in 16 bits, so a bone's list can hold at most 65535 weights.
        pkBoneData[b].m_usVerts = static_cast<uint16_t>(kBones[b].size());
        pkBoneData[b].m_pkBoneVertData = new NiSkinData::BoneVertData[kBones[b].size()];
        std::copy(kBones[b].begin(), kBones[b].end(), pkBoneData[b].m_pkBoneVertData);
    }
    return new NiSkinData(static_cast<uint32_t>(kBones.size()), pkBoneData, NiXform(), pkPositions);
}

TEST(Skin, BlendVerticesFollowsTheBonesAndKeepsTheStride)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiNode* pkBone0 = new NiNode;
    NiNode* pkBone1 = new NiNode;
    spRoot->AddChild(pkBone0);
    spRoot->AddChild(pkBone1);
    pkBone1->SetTranslation(0, 0, 10);
    pkBone1->m_fLocalScale = 2.0f;
    // The bones' local translation and scale reach their world transforms in this update, so it
    // has to come after they are set and before blending.
    spRoot->RunUpdate(0.0f, false);
    const NiVec3 akBind[] = {{1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    const NiVec3 akNormals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // Bone 0 carries vertex 0 fully and vertex 1 by half. Bone 1 carries the other half of vertex
    // 1 and also names vertex 7, which lies past the three vertices given.
    ObjectRef<NiSkinData> spData = Skin({{{0, 1.0f}, {1, 0.5f}}, {{1, 0.5f}, {7, 1.0f}}}, akBind);
    NiAVObject* apkBones[] = {pkBone0, pkBone1};
    ObjectRef<NiSkinInstance> spSkin = new NiSkinInstance(spData, spRoot, apkBones);

    // The marker sits between one position and the next. Writing positions tightly packed, without
    // the stride, would overwrite it.
    struct Out {
        NiVec3 m_kPosition;
        float m_fMarker;
    };
    Out akOut[3];
    // Starting from 9 shows whether vertex 2 is really written as zero or merely left alone.
    for (Out& kOut : akOut) {
        kOut = {NiVec3(9, 9, 9), 42.0f};
    }
    Out akNormalOut[3] = {};
    spSkin->BlendVertices(akBind, akNormals, 3, &akOut[0].m_kPosition, &akNormalOut[0].m_kPosition, nullptr,
                          nullptr, sizeof(Out));
    EXPECT_EQ(akOut[0].m_kPosition, NiVec3(1, 0, 0));
    // Half at rest, half scaled by 2 and moved up by 10.
    EXPECT_EQ(akOut[1].m_kPosition, NiVec3(0, 1.5f, 5));
    // No weight reaches vertex 2 (the weight naming vertex 7 is skipped).
    EXPECT_EQ(akOut[2].m_kPosition, NiVec3::ZERO);
    for (const Out& kOut : akOut) {
        EXPECT_EQ(kOut.m_fMarker, 42.0f);
    }
    // The normal keeps unit length: taking in bone 1's scale of 2 would give 0.5 + 0.5 * 2 = 1.5.
    EXPECT_NEAR(akNormalOut[1].m_kPosition.z, 1.0f, 1e-3f);

    NiSphere kBound;
    spSkin->ComputeBound(kBound);
    EXPECT_GT(kBound.m_fRadius, 0.0f);
}

// Three triangles in a row: vertices 0-4 along x, each triangle using its
// own pair of bones.
struct Ribbon {
    ObjectRef<NiTriShapeData> m_spMesh;
    ObjectRef<NiSkinData> m_spSkin;

    explicit Ribbon(std::vector<std::vector<NiSkinData::BoneVertData>> kBones)
    {
        m_spMesh = new NiTriShapeData(5, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}),
                                      nullptr, nullptr, nullptr, 0, 0, 3,
                                      Array<uint16_t>({0, 1, 2, 1, 2, 3, 2, 3, 4}));
        // The bind positions come from the mesh, so the mesh has to be made first.
        m_spSkin = Skin(std::move(kBones), m_spMesh->GetVertices());
    }
};

TEST(SkinPartition, TrianglesWithinTheLimitKeepEveryInfluence)
{
    // Bone 0 on vertices 0-2, bone 1 on 2-4: triangles use at most 2 bones.
    Ribbon kRibbon({{{0, 1}, {1, 1}, {2, 0.5f}}, {{2, 0.5f}, {3, 1}, {4, 1}}});
    ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
    ASSERT_TRUE(spPartition->Build(*kRibbon.m_spMesh, *kRibbon.m_spSkin, 2, 2, true));
    ASSERT_EQ(spPartition->GetPartitionCount(), 1u);
    const NiSkinPartition::Partition& kPart = spPartition->GetPartitions()[0];
    EXPECT_EQ(kPart.m_usBones, 2);
    EXPECT_EQ(kPart.m_usVertices, 5);
    EXPECT_EQ(kPart.m_usTriangles, 3);
    // Vertex 2 keeps both halves; the palette counts the bones.
    const uint16_t usLocal2 = static_cast<uint16_t>(
        std::find(kPart.m_pusVertexMap, kPart.m_pusVertexMap + 5, 2) - kPart.m_pusVertexMap);
    // The vertex map lists mesh vertices by local place, so the place of 2 in it is the local
    // number. With two weights per vertex, its pair starts at twice that number.
    EXPECT_FLOAT_EQ(kPart.m_pfWeights[usLocal2 * 2], 0.5f);
    EXPECT_FLOAT_EQ(kPart.m_pfWeights[usLocal2 * 2 + 1], 0.5f);
    EXPECT_EQ(kPart.m_pucBonePalette[1], 1);
}

// With one weight per vertex, vertex 1 must choose between 1 and 0.5, and vertex 2 between 1 and
// 0.25. The weight that stays has to read 1 in each partition.
TEST(SkinPartition, OneBonePerPartitionSplitsAndUsesSlots)
{
    Ribbon kRibbon({{{0, 1}, {1, 1}, {2, 1}}, {{3, 1}, {4, 1}, {2, 0.25f}}, {{1, 0.5f}}});
    ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
    ASSERT_TRUE(spPartition->Build(*kRibbon.m_spMesh, *kRibbon.m_spSkin, 2, 1, false));
    ASSERT_GE(spPartition->GetPartitionCount(), 1u);
    uint32_t uiTriangles = 0;
    for (uint32_t p = 0; p < spPartition->GetPartitionCount(); ++p) {
        const NiSkinPartition::Partition& kPart = spPartition->GetPartitions()[p];
        EXPECT_LE(kPart.m_usBones, 2);
        EXPECT_EQ(kPart.m_usBonesPerVertex, 1);
        ASSERT_NE(kPart.m_pucBonePalette, nullptr);
        for (uint32_t v = 0; v < kPart.m_usVertices; ++v) {
            EXPECT_FLOAT_EQ(kPart.m_pfWeights[v], 1.0f);
            // Palette entries are read per vertex here and must be slots inside the partition, so
            // each stays below its bone count.
            EXPECT_LT(kPart.m_pucBonePalette[v], kPart.m_usBones);
        }
        uiTriangles += kPart.m_usTriangles;
    }
    // The number of partitions is left open, but their triangles together must still make the
    // mesh's three.
    EXPECT_EQ(uiTriangles, 3u);
}

TEST(SkinPartition, VertexLosingEveryInfluenceFailsAndKeepsTheOldPartitions)
{
    // Triangle 0 needs bones 0, 1 and 2 but vertex 0 has only bone 0, the
    // lightest, which would go.
    Ribbon kRibbon({{{0, 0.1f}}, {{1, 1}, {3, 1}}, {{2, 1}, {4, 1}}});
    ObjectRef<NiSkinPartition> spPartition = new NiSkinPartition;
    // Set before the build, so that comparing pointers afterwards shows that a failed build left
    // the old partitions in place.
    auto* pkOld = new NiSkinPartition::Partition[1];
    spPartition->SetPartitions(pkOld, 1);
    EXPECT_FALSE(spPartition->Build(*kRibbon.m_spMesh, *kRibbon.m_spSkin, 2, 2, false));
    EXPECT_EQ(spPartition->GetPartitions(), pkOld);
}

}  // namespace
