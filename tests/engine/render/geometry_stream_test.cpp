/*
 * Checks that geometry, skins and cameras survive a save and load, and that damaged or
 * inconsistent files are refused with a null result. Some tests build objects, save them and
 * compare what comes back, while others write a file field by field or alter saved bytes so that a
 * chosen value is wrong. The file builders stack: OneObjectFile writes up to the group word,
 * DataPart adds the common geometry fields, and the builder for a class adds its own fields and
 * the closing top link. SkinnedScene serves several tests, some of which depend on the order of
 * its children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_lines_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particle_meshes.h"
#include "engine/render/geometry/ni_particle_meshes_data.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_screen_geometry.h"
#include "engine/render/geometry/ni_screen_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "engine/render/shader/ni_shader.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "tests/engine/core/objects/nif_bytes.h"
#include "tests/engine/render/geometry_fixture.h"

using namespace GeometryFixture;

namespace {

constexpr uint32_t kNull = 0xFFFFFFFFu;

// Builds a root with two bones and a quad skinned to them, and returns the root for the caller to
// hold. The children are bone0, bone1 and the shape, in that order. Other tests find the shape as
// child 2 and as object 3 of the saved file, so a change of order here breaks them.
NiNode* SkinnedScene()
{
    NiNode* pkRoot = new NiNode;
    pkRoot->SetName("root");
    NiNode* pkBone0 = new NiNode;
    pkBone0->SetName("bone0");
    NiNode* pkBone1 = new NiNode;
    pkBone1->SetName("bone1");
    pkRoot->AddChild(pkBone0);
    pkRoot->AddChild(pkBone1);
    NiTriShape* pkShape = Quad("skinned");
    pkRoot->AddChild(pkShape);

    // Bone 0 moves vertices 0, 1 and 2 and bone 1 moves vertices 1 and 3. Vertex 1 is split
    // evenly, so the weights of each vertex add up to 1.
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
    pkBones[0].m_usVerts = 3;
    pkBones[0].m_pkBoneVertData = Array<NiSkinData::BoneVertData>({{0, 1.0f}, {1, 0.5f}, {2, 1.0f}});
    pkBones[1].m_usVerts = 2;
    pkBones[1].m_pkBoneVertData = Array<NiSkinData::BoneVertData>({{1, 0.5f}, {3, 1.0f}});
    pkBones[1].m_kSkinToBone.m_kTranslate = NiVec3(0, 0, -1);
    NiSkinData* pkData = new NiSkinData(2, pkBones, NiXform(), pkShape->GetModelData()->GetVertices());

    NiSkinPartition::Partition* pkParts = new NiSkinPartition::Partition[1];
    NiSkinPartition::Partition& kPart = pkParts[0];
    kPart.m_usVertices = 4;
    kPart.m_usTriangles = 2;
    kPart.m_usBones = 2;
    kPart.m_usBonesPerVertex = 2;
    kPart.m_pusBones = Array<uint16_t>({0, 1});
    kPart.m_pusVertexMap = Array<uint16_t>({0, 1, 2, 3});
    // One row of two weights per vertex, repeating the bone data above: {1, 0}, {0.5, 0.5}, {1, 0}
    // and {0, 1}. A change to the bone weights has to be made here as well.
    kPart.m_pfWeights = Array<float>({1, 0, 0.5f, 0.5f, 1, 0, 0, 1});
    kPart.m_pusTriList = Array<uint16_t>({0, 1, 2, 2, 1, 3});
    // Two entries per vertex, matching the weights. They index the partition's own bone list, so
    // each must be below m_usBones.
    kPart.m_pucBonePalette = Array<uint8_t>({0, 1, 0, 1, 0, 1, 0, 1});
    NiSkinPartition* pkPartition = new NiSkinPartition;
    pkPartition->SetPartitions(pkParts, 1);
    pkData->SetSkinPartition(pkPartition);

    // The order must match pkBones, since bone i of the instance uses entry i of the skin data.
    NiAVObject* apkBones[] = {pkBone0, pkBone1};
    pkShape->SetSkinInstance(new NiSkinInstance(pkData, pkRoot, apkBones));
    return pkRoot;
}

// A named builder for one round trip. It returns a new object that the test takes into an
// ObjectRef.
struct StreamCase {
    const char* m_pcName;
    std::function<NiObject*()> m_kBuild;
};

// Each case is saved, loaded and compared in three ways. Matches is asked from both sides, so a
// difference that only one side notices still fails, and the two saves must agree byte for byte,
// which also covers stored fields that Matches might pass over.
TEST(GeometryStream, EveryStreamedClassSurvivesSaveAndLoad)
{
    const StreamCase akCases[] = {
        {"triangle list with tangents and two sets",
         [] {
             // The flag 0x1000 asks for three normals per vertex, so three vertices need nine. Two
             // texture sets need six points, with the whole of set 0 before set 1.
             auto* pkData = new NiTriShapeData(
                 3, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                 Array<NiVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                {0, 1, 0}, {0, 1, 0}}),
                 nullptr, Array<NiPoint2>({{0, 0}, {1, 0}, {0, 1}, {5, 5}, {6, 5}, {5, 6}}), 2, 0x1000, 1,
                 Array<uint16_t>({0, 1, 2}));
             pkData->SetKeepFlags(3);
             pkData->SetCompressFlags(4);
             // One group per vertex, the last of them empty.
             pkData->SetSharedNormals({{1}, {0}, {}});
             NiTriShape* pkShape = new NiTriShape(pkData);
             pkShape->SetName("tangents");
             return pkShape;
         }},
        {"triangle strips", [] { return QuadStrip("strip"); }},
        {"dynamic triangle list",
         [] {
             // Room for four vertices and two triangles with three and one active, so the active
             // counts have to survive beside the full ones.
             auto* pkData = new NiTriShapeDynamicData(4, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {9, 9, 9}}),
                                                      nullptr, nullptr, nullptr, 0, 0, 2,
                                                      Array<uint16_t>({0, 1, 2, 1, 2, 3}), 3, 1);
             return new NiTriShape(pkData);
         }},
        {"lines",
         [] {
             return new NiLines(3, Array<NiVec3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), nullptr, nullptr, 0, 0,
                                Array<uint8_t>({1, 1, 0}));
         }},
        {"particles",
         [] {
             auto* pkParticles = new NiParticles(2, Array<NiVec3>({{0, 0, 0}, {1, 2, 3}}), nullptr, nullptr,
                                                 Array<NiQuat>({NiQuat::IDENTITY, NiQuat(0, 1, 0, 0)}));
             static_cast<NiParticlesData*>(pkParticles->GetModelData())->GetSizes()[1] = 4.0f;
             return pkParticles;
         }},
        {"skinned scene", [] { return SkinnedScene(); }},
        {"mesh particles",
         [] {
             auto* pkData = new NiParticleMeshesData;
             pkData->SetMeshAt(0, Quad("mesh"));
             NiParticleMeshes* pkMeshes = new NiParticleMeshes;
             pkMeshes->SetData(pkData);
             return pkMeshes;
         }},
        {"screen geometry with elements",
         [] {
             auto* pkData = new NiScreenGeometryData;
             pkData->SetPixelAccurate(true);
             pkData->AddElement(2, new NiPoint2[2]{{0, 0}, {1, 1}}, nullptr, new NiPoint2[2]{{0.5f, 0.5f}, {1, 0}}, 1);
             // An element without vertices and with null arrays must keep its place in the list.
             pkData->AddElement(0, nullptr, nullptr, nullptr, 0);
             NiScreenGeometry* pkGeometry = new NiScreenGeometry;
             pkGeometry->SetData(pkData);
             return pkGeometry;
         }},
        {"camera",
         [] {
             NiCamera* pkCamera = new NiCamera;
             pkCamera->SetViewFrustum(NiViewVolume(-1, 1, 0.75f, -0.75f, 0.5f, 500, true));
             pkCamera->SetViewPort({0.1f, 0.9f, 0.8f, 0.2f});
             pkCamera->SetLODAdjust(2.0f);
             const NiVec3 akCorners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
             const NiRGBA akColors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
             pkCamera->AddScreenPolygon(new NiScreenPolygon(3, akCorners, nullptr, akColors));
             NiScreenTexture* pkOverlay = new NiScreenTexture(nullptr);
             pkOverlay->AddScreenRect({-5, 10, 64, 32, 1, 2, {1, 1, 1, 0.5f}});
             pkCamera->AddScreenTexture(pkOverlay);
             return pkCamera;
         }},
    };
    for (const StreamCase& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiObject> spObject = kCase.m_kBuild();
        ObjectRef<NiObject> spLoaded = RoundTrip(spObject);
        // ASSERT leaves the whole test, so a case that fails to load also ends the cases after it.
        // The comparisons below need a loaded object.
        ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
        EXPECT_TRUE(spObject->Matches(spLoaded));
        EXPECT_TRUE(spLoaded->Matches(spObject));
        EXPECT_EQ(Save(spObject), Save(spLoaded));
    }
}

// The dirty flags share one word with the consistency value. The bits 0x0023 describe changes in
// memory and must be gone after loading, while VOLATILE stays.
TEST(GeometryStream, SavingKeepsOnlyTheConsistencyOfTheDirtyFlags)
{
    ObjectRef<NiTriShape> spShape = Quad("quad");
    spShape->GetModelData()->SetDirtyFlags(NiGeometryData::VOLATILE | 0x0023);
    ObjectRef<NiObject> spLoaded = RoundTrip(spShape);
    ASSERT_NE(spLoaded.Get(), nullptr);
    EXPECT_EQ(static_cast<NiGeometry*>(spLoaded.Get())->GetModelData()->GetDirtyFlags(), NiGeometryData::VOLATILE);
}

TEST(GeometryStream, UnresolvedShaderPlaceholderIsDroppedUnlessKept)
{
    ObjectRef<NiTriShape> spShape = Quad("shaded");
    // The placeholder has just a name and an implementation number, which is what the kept copy is
    // checked for below.
    NiShader* pkShader = new NiShader;
    pkShader->SetName("Water");
    pkShader->SetImplementation(3);
    spShape->SetShader(pkShader);
    const std::string kBytes = Save(spShape);

    ObjectRef<NiObject> spDropped = LoadFromBytes(kBytes);
    ASSERT_NE(spDropped.Get(), nullptr);
    EXPECT_EQ(static_cast<NiGeometry*>(spDropped.Get())->GetShader(), nullptr);

    NiGeometry::SetDropUnresolvedShaders(false);
    ObjectRef<NiObject> spKept = LoadFromBytes(kBytes);
    // The setting is static and outlives the test. It is put back before the assertions, because a
    // failing ASSERT would return early and leave it changed for later tests.
    NiGeometry::SetDropUnresolvedShaders(true);
    ASSERT_NE(spKept.Get(), nullptr);
    NiShader* pkKept = static_cast<NiGeometry*>(spKept.Get())->GetShader();
    ASSERT_NE(pkKept, nullptr);
    EXPECT_STREQ(pkKept->GetName(), "Water");
    EXPECT_EQ(pkKept->GetImplementation(), 3u);
}

// A 4.0.0.2 file of one triangle list: 32-bit presence words, the texture
// set count in the low six bits of a 16-bit word, an ignored 32-bit word and
// a triangle list without a presence byte.
TEST(GeometryStream, OldFileUsesPresenceWordsAndSetCountWord)
{
    NifBytes kBytes;
    kBytes.Header(0x04000002).U32(1).Str("NiTriShapeData");
    // Three vertices, then a presence word of 7: a value other than 1 must also count as present.
    kBytes.U16(3).U32(7);
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) {
        kBytes.F32(f);
    }
    // No normals, then the bound with centre (0.5, 0.5, 0) and radius 1, then no colours.
    kBytes.U32(0).F32(0.5f).F32(0.5f).F32(0).F32(1).U32(0);
    // The low six bits of 0xFFC1 are 000001, so there is one texture set, and the higher bits must
    // not add to the count.
    kBytes.U16(0xFFC1).U32(0xDEADBEEF);
    for (float f : {0.f, 0.f, 1.f, 0.f, 0.f, 1.f}) {
        kBytes.F32(f);
    }
    // One triangle, three indices, the indices themselves and no shared normal groups.
    kBytes.U16(1).U32(3).U16(0).U16(1).U16(2).U16(0);
    // The file ends with one top link, to object 0.
    kBytes.U32(1).U32(0);
    ObjectRef<NiObject> spLoaded = LoadFromBytes(std::string(kBytes.Data(), kBytes.Size()));
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkData = static_cast<NiTriShapeData*>(spLoaded.Get());
    EXPECT_EQ(pkData->GetVertexCount(), 3);
    EXPECT_EQ(pkData->GetTextureSets(), 1);
    EXPECT_EQ(pkData->GetNormals(), nullptr);
    EXPECT_EQ(pkData->GetColors(), nullptr);
    EXPECT_EQ(pkData->GetTextureSet(0)[2].v, 1.0f);
    EXPECT_EQ(pkData->GetVertices()[1].x, 1.0f);
    // Starting at 9 shows that the call really writes the indices.
    uint16_t a = 9, b = 9, c = 9;
    ASSERT_TRUE(pkData->GetTriangleIndices(0, a, b, c));
    EXPECT_EQ(c, 2);
}

// The current layout of one object, class name given, body built by the
// caller (after the group word).
NifBytes OneObjectFile(const char* pcClass)
{
    NifBytes kBytes;
    kBytes.Header(0x0A010000).U32(0).U32(1).U16(1).Str(pcClass).U16(0).U32(0);
    kBytes.U32(0);
    return kBytes;
}

// The geometry-data part of a current body: vertex count and positions on a
// line, no normals or colours, no texture sets.
NifBytes& DataPart(NifBytes& kBytes, uint16_t usVertices)
{
    kBytes.U16(usVertices).U8(0).U8(0).U8(1);
    // Vertex i sits at x = i, so the positions differ from one another.
    for (uint16_t i = 0; i < usVertices; ++i) {
        kBytes.F32(i).F32(0).F32(0);
    }
    return kBytes.U16(0).U8(0).F32(0).F32(0).F32(0).F32(1).U8(0).U16(0);
}

// Writes the triangle and index counts as given and not from kIndices, so a test can state a count
// that the indices do not back up. The group count does come from kGroups.
NifBytes TriShapeFile(uint16_t usVertices, uint16_t usTriangles, uint32_t uiIndexCount,
                      std::vector<uint16_t> kIndices, std::vector<std::vector<uint16_t>> kGroups = {})
{
    NifBytes kBytes = OneObjectFile("NiTriShapeData");
    DataPart(kBytes, usVertices).U16(usTriangles).U32(uiIndexCount).U8(1);
    for (uint16_t usIndex : kIndices) {
        kBytes.U16(usIndex);
    }
    kBytes.U16(static_cast<uint16_t>(kGroups.size()));
    for (const auto& kGroup : kGroups) {
        kBytes.U16(static_cast<uint16_t>(kGroup.size()));
        for (uint16_t usIndex : kGroup) {
            kBytes.U16(usIndex);
        }
    }
    return kBytes.U32(1).U32(0);
}

// The strip count comes from kLengths, but neither the triangle count nor the lengths are checked
// against kIndices, so the caller can make them disagree.
NifBytes StripsFile(uint16_t usVertices, uint16_t usTriangles, std::vector<uint16_t> kLengths,
                    std::vector<uint16_t> kIndices)
{
    NifBytes kBytes = OneObjectFile("NiTriStripsData");
    DataPart(kBytes, usVertices).U16(usTriangles).U16(static_cast<uint16_t>(kLengths.size()));
    for (uint16_t usLength : kLengths) {
        kBytes.U16(usLength);
    }
    kBytes.U8(1);
    for (uint16_t usIndex : kIndices) {
        kBytes.U16(usIndex);
    }
    return kBytes.U32(1).U32(0);
}

// The values for one partition. An empty palette means that the partition has none.
struct PartitionSpec {
    uint16_t m_usVertices, m_usTriangles, m_usBones, m_usBonesPerVertex;
    std::vector<uint16_t> m_kIndices;
    std::vector<uint8_t> m_kPalette;
};

// Writes one partition body whatever uiCount says, so a larger count promises data that the file
// does not hold. Bones and the vertex map simply count up from 0, and the weights are 1, since the
// cases are about indices and counts.
NifBytes PartitionFile(const PartitionSpec& kSpec, uint32_t uiCount = 1)
{
    NifBytes kBytes = OneObjectFile("NiSkinPartition");
    kBytes.U32(uiCount);
    // The 0 after the bone count is the strip count, so the indices further down are a plain
    // triangle list.
    kBytes.U16(kSpec.m_usVertices).U16(kSpec.m_usTriangles).U16(kSpec.m_usBones).U16(0).U16(kSpec.m_usBonesPerVertex);
    for (uint16_t b = 0; b < kSpec.m_usBones; ++b) {
        kBytes.U16(b);
    }
    kBytes.U8(1);
    for (uint16_t v = 0; v < kSpec.m_usVertices; ++v) {
        kBytes.U16(v);
    }
    kBytes.U8(1);
    // The cast keeps the product unsigned. Two uint16_t values would be multiplied as int, which
    // can overflow for large counts. Three vertices with two bones each give six weights.
    for (uint32_t i = 0; i < uint32_t(kSpec.m_usVertices) * kSpec.m_usBonesPerVertex; ++i) {
        kBytes.F32(1.0f);
    }
    kBytes.U8(1);
    for (uint16_t usIndex : kSpec.m_kIndices) {
        kBytes.U16(usIndex);
    }
    // Without a palette just the presence byte 0 is written.
    kBytes.U8(kSpec.m_kPalette.empty() ? 0 : 1);
    for (uint8_t ucEntry : kSpec.m_kPalette) {
        kBytes.U8(ucEntry);
    }
    return kBytes.U32(1).U32(0);
}

// A complete file and whether the loader must accept it.
struct FileCase {
    const char* m_pcName;
    NifBytes m_kBytes;
    bool m_bLoads;
};

TEST(GeometryStream, IndicesAndCountsAreCheckedAgainstTheirTables)
{
    // The valid cases show that the builders write a readable layout, so a refusal in the others
    // comes from the value that was changed. With three vertices the indices 0 to 2 are allowed
    // and 3 is not. Two triangles need six indices, so a count of three is too small. Strips of 2
    // and 4 indices give 0 + 2 = 2 triangles. A partition with two bones allows the palette
    // entries 0 and 1, so 2 fails.
    const FileCase akCases[] = {
        {"valid triangle list", TriShapeFile(3, 1, 3, {0, 1, 2}, {{1}, {0}, {}}), true},
        {"triangle past the vertices", TriShapeFile(3, 1, 3, {0, 1, 3}), false},
        {"index count below three per triangle", TriShapeFile(3, 2, 3, {0, 1, 2}), false},
        {"index count past the file", TriShapeFile(3, 1, 0x40000000, {0, 1, 2}), false},
        {"group member past the vertices", TriShapeFile(3, 1, 3, {0, 1, 2}, {{7}}), false},
        {"valid strips", StripsFile(4, 2, {4}, {0, 1, 2, 3}), true},
        {"strips with a short strip", StripsFile(4, 2, {2, 4}, {0, 1, 0, 1, 2, 3}), true},
        {"strip past the vertices", StripsFile(4, 2, {4}, {0, 1, 2, 4}), false},
        {"strip lengths longer than the list", StripsFile(4, 1, {4}, {0, 1, 2}), false},
        {"valid partition", PartitionFile({3, 1, 2, 2, {0, 1, 2}, {0, 1, 1, 0, 0, 1}}), true},
        {"partition triangle past its vertices", PartitionFile({3, 1, 2, 2, {0, 1, 3}, {}}), false},
        {"palette past the partition's bones", PartitionFile({3, 1, 2, 2, {0, 1, 2}, {0, 1, 2, 0, 0, 1}}), false},
        {"partition count past the file", PartitionFile({3, 1, 2, 2, {0, 1, 2}, {}}, 0x10000000), false},
    };
    for (const FileCase& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ObjectRef<NiObject> spLoaded = LoadFromBytes(std::string(kCase.m_kBytes.Data(), kCase.m_kBytes.Size()));
        EXPECT_EQ(spLoaded.Get() != nullptr, kCase.m_bLoads) << NiGetStreamErrorText();
        if (!kCase.m_bLoads) {
            // The refusal must come with the damage code and not some other error.
            EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged);
        }
    }
}

// Cuts a valid file at every seventh length, and each shortened file must give null. Since 7
// shares no factor with 4, the cuts fall at changing offsets within the four-byte fields and not
// always on their edges.
TEST(GeometryStream, EveryTruncationOfAGeometryFileFailsCleanly)
{
    ObjectRef<NiNode> spScene = SkinnedScene();
    // The strip and the lines bring two more data classes into the file that is cut.
    spScene->AddChild(QuadStrip("strip"));
    spScene->AddChild(new NiLines(2, Array<NiVec3>({{0, 0, 0}, {1, 1, 1}}), nullptr, nullptr, 0, 0, nullptr));
    const std::string kBytes = Save(spScene);
    ASSERT_FALSE(kBytes.empty());
    for (size_t uiCut = 0; uiCut < kBytes.size(); uiCut += 7) {
        EXPECT_EQ(LoadFromBytes(kBytes.substr(0, uiCut)).Get(), nullptr) << uiCut;
    }
    // The uncut file must load, or the failures above would prove nothing.
    EXPECT_NE(LoadFromBytes(kBytes).Get(), nullptr);
}

TEST(GeometryStream, LinksToDataOfAnotherKindFail)
{
    // A triangle shape whose data link names line data.
    ObjectRef<NiNode> spRoot = new NiNode;
    ObjectRef<NiLines> spLines = new NiLines(2, Array<NiVec3>({{0, 0, 0}, {1, 1, 1}}), nullptr, nullptr, 0, 0, nullptr);
    ObjectRef<NiTriShape> spShape = Quad("quad");
    spRoot->AddChild(spLines);
    spRoot->AddChild(spShape);
    // The link will name an object that exists, so a check of the link's range is not enough and
    // the loader has to look at the object's class.
    spShape->SetData(spLines->GetModelData());
    const std::string kBytes = Save(spRoot);
    EXPECT_EQ(LoadFromBytes(kBytes).Get(), nullptr);
}

TEST(GeometryStream, SkinBoneCountMustMatchItsData)
{
    ObjectRef<NiNode> spScene = SkinnedScene();
    std::string kBytes = Save(spScene);
    // The skin instance's bone count (2) is followed by two bone links; the
    // instance's block is the only place where "2, link, link" appears right
    // after the root link 0.
    const std::string kPattern = std::string("\0\0\0\0\2\0\0\0", 8);
    // The pattern is the root link 0 followed by the count 2, both as 32-bit little-endian words.
    // Its length is given explicitly because it contains zero bytes.
    const size_t uiAt = kBytes.find(kPattern);
    ASSERT_NE(uiAt, std::string::npos);
    // Byte 4 is the low byte of the count. Lowering it to 1 and erasing the first of the two bone
    // links leaves an instance that is well formed by itself, while its skin data still describe
    // two bones.
    kBytes[uiAt + 4] = 1;
    kBytes.erase(uiAt + 8, 4);
    EXPECT_EQ(LoadFromBytes(kBytes).Get(), nullptr);
}

TEST(GeometryStream, SkeletonOutsideTheGeometrysTreeFails)
{
    ObjectRef<NiNode> spSkeleton = new NiNode;
    NiNode* pkBone = new NiNode;
    spSkeleton->AddChild(pkBone);
    ObjectRef<NiTriShape> spShape = Quad("loose");
    NiAVObject* apkBones[] = {pkBone};
    spShape->SetSkinInstance(new NiSkinInstance(new NiSkinData(1, new NiSkinData::BoneData[1], NiXform(), nullptr),
                                                spSkeleton, apkBones));
    // The stream is used directly because the file needs two top objects, the skeleton and the
    // shape, with no common root above them.
    NiObjectStream kOut;
    kOut.InsertTopObject(spSkeleton);
    kOut.InsertTopObject(spShape);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kOut.SaveBuffer(pcData, uiSize));
    const std::string kBytes(pcData, uiSize);
    // SaveBuffer allocates the buffer and the caller frees it, here once the bytes are copied.
    delete[] pcData;
    EXPECT_EQ(LoadFromBytes(kBytes).Get(), nullptr);
    EXPECT_EQ(NiGetStreamErrorCode(), NiStreamError::kDamaged);

    // Under one root the same skin loads.
    ObjectRef<NiNode> spRoot = new NiNode;
    // With a common root the bones can be reached from the top of the shape's own tree, which is
    // what the first file lacked.
    spRoot->AddChild(spSkeleton);
    spRoot->AddChild(spShape);
    EXPECT_NE(RoundTrip(spRoot).Get(), nullptr) << NiGetStreamErrorText();
}

// A file whose top object is the skinned shape rather than its root holds
// the root only through the skin's links, which do not keep it: the root
// would go with the load and leave the shape's bones dangling.
TEST(GeometryStream, SkinnedShapeHeldWithoutItsSceneFails)
{
    ObjectRef<NiNode> spScene = SkinnedScene();
    NiAVObject* pkShape = spScene->GetChildAt(2);
    std::string kBytes = Save(spScene);
    // The top link is the file's last field; the shape, the root's third
    // child, is object 3.
    ASSERT_EQ(kBytes.compare(kBytes.size() - 4, 4, std::string(4, '\0')), 0);
    // Objects 0, 1 and 2 are the root and the two bones. The link is little-endian, so changing
    // its first byte is enough to name object 3.
    kBytes[kBytes.size() - 4] = 3;
    EXPECT_EQ(LoadFromBytes(kBytes).Get(), nullptr);
    EXPECT_STREQ(NiGetStreamErrorText(), "NIF file is damaged: a scene object is held apart from the scene above it.");

    // With its scene also a top object, the shape keeps its parent.
    NiObjectStream kOut;
    // The shape goes in first, so it comes back as top object 0 and the scene as top object 1.
    kOut.InsertTopObject(pkShape);
    kOut.InsertTopObject(spScene);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    ASSERT_TRUE(kOut.SaveBuffer(pcData, uiSize));
    NiObjectStream kIn;
    const bool bLoaded = kIn.LoadBuffer(pcData, uiSize);
    // The result is kept and the buffer freed before the assertion, which could otherwise return
    // without freeing it.
    delete[] pcData;
    ASSERT_TRUE(bLoaded) << NiGetStreamErrorText();
    EXPECT_EQ(static_cast<NiAVObject*>(kIn.GetTopObject(0))->GetParent(), kIn.GetTopObject(1));
}

// The root holds the camera as a child and the camera names the root as its scene, which closes a
// loop that the loader must refuse.
TEST(GeometryStream, CameraWhoseSceneHoldsItFails)
{
    ObjectRef<NiNode> spRoot = new NiNode;
    NiCamera* pkCamera = new NiCamera;
    spRoot->AddChild(pkCamera);
    pkCamera->SetScene(spRoot);
    const std::string kLoop = Save(spRoot);
    // Opens the loop in memory again once it is saved, so the same root and camera can be used for
    // the second half.
    pkCamera->SetScene(nullptr);
    EXPECT_EQ(LoadFromBytes(kLoop).Get(), nullptr);

    // A sibling scene is fine.
    spRoot->AddChild(Quad("shown"));
    // The camera is child 0 and the quad child 1, so the link now points sideways and not up to a
    // parent.
    pkCamera->SetScene(spRoot->GetChildAt(1));
    ObjectRef<NiObject> spLoaded = RoundTrip(spRoot);
    ASSERT_NE(spLoaded.Get(), nullptr) << NiGetStreamErrorText();
    auto* pkLoadedCamera = static_cast<NiCamera*>(static_cast<NiNode*>(spLoaded.Get())->GetChildAt(0));
    // The loaded camera must point at the quad in its own loaded tree.
    EXPECT_EQ(pkLoadedCamera->GetScene(), static_cast<NiNode*>(spLoaded.Get())->GetChildAt(1));
}

}  // namespace
