/*
 * Checks how geometry becomes the bytes of a DX9 vertex buffer. One route is a vertex layout,
 * which lists entries per stream and packs them through converters chosen by destination type and
 * source kind. The other is the fixed function route, where the vertex buffer manager derives an
 * FVF format and packs skin partitions or screen polygons. Some tests pack into their own memory
 * and read it directly, while the last one locks the buffer that the device made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "engine/dx9/vertex/ni_vertex_converters.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "tests/engine/dx9/dx9_device_fixture.h"

namespace {

// Adds a vertex buffer manager to the device fixture. The manager is built on the device, so it is
// made after the device and released before it.
class VertexPackingTest : public DX9DeviceTest {
protected:
    void SetUp() override
    {
        DX9DeviceTest::SetUp();
        m_spManager = new NiDX9VertexBufferManager(m_pkDevice);
    }
    void TearDown() override
    {
        m_spManager = nullptr;
        DX9DeviceTest::TearDown();
    }
    ObjectRef<NiDX9VertexLayout> MakeLayout(uint32_t uiEntries, uint32_t uiStreams = 1)
    {
        // The 16 is the limit on streams that a layout is checked against; asking for more streams
        // than the limit yields null.
        return NiDX9VertexLayout::Create(m_pkDevice, m_spManager, 16, uiEntries, uiStreams);
    }

    ObjectRef<NiDX9VertexBufferManager> m_spManager;
};

// Follows one layout as entries are added, from having no declaration to a cached one, and then
// tries entries that are adjusted or refused.
TEST_F(VertexPackingTest, DeclarationOffsetsStridesAndCaching)
{
    ObjectRef<NiDX9VertexLayout> spLayout = MakeLayout(4);
    ASSERT_NE(spLayout, nullptr);
    EXPECT_EQ(spLayout->GetD3DDeclaration(), nullptr) << "no entries, no declaration";
    ASSERT_TRUE(spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(spLayout->SetParameterEntry(1, 0, SOURCE_NORMAL, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(spLayout->SetParameterEntry(2, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0));
    // Two FLOAT3 entries of 12 bytes and a FLOAT2 of 8 make 32. The offsets 0, 12 and 24 below
    // follow from the same sizes.
    EXPECT_EQ(spLayout->GetStreamStride(0), 32u);
    const auto& kElements = spLayout->GetElements();
    // Three entries and the end marker, which Direct3D recognises by stream 0xFF.
    ASSERT_EQ(kElements.size(), 4u);
    EXPECT_EQ(kElements[1].Offset, 12);
    EXPECT_EQ(kElements[2].Offset, 24);
    EXPECT_EQ(kElements[2].Usage, D3DDECLUSAGE_TEXCOORD);
    EXPECT_EQ(kElements[3].Stream, 0xFF);
    IDirect3DVertexDeclaration9* pkFirst = spLayout->GetD3DDeclaration();
    ASSERT_TRUE(spLayout->SetParameterEntry(2, 0, SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0));
    EXPECT_EQ(spLayout->GetD3DDeclaration(), pkFirst) << "the same entry again keeps the declaration";
    // Three entries were set, one was repeated and the declaration was asked for several times,
    // yet the device made it once.
    EXPECT_EQ(m_kLog.Count("CreateVertexDeclaration"), 1u);

    // Blend weights asked for as FLOAT4 are stored as FLOAT3. The call still succeeds, so a caller
    // has to read the entry back to learn the real type.
    ASSERT_TRUE(spLayout->SetParameterEntry(3, 0, SOURCE_BLENDWEIGHT, D3DDECLTYPE_FLOAT4, 0));
    EXPECT_EQ(spLayout->GetEntry(0, 3)->m_uiType, uint32_t(D3DDECLTYPE_FLOAT3));
    EXPECT_FALSE(spLayout->SetParameterEntry(4, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0)) << "entry out of range";
    EXPECT_FALSE(spLayout->SetParameterEntry(0, 0, 15, D3DDECLTYPE_FLOAT3, 0)) << "no such source";
    EXPECT_EQ(NiDX9VertexLayout::Create(m_pkDevice, m_spManager, 2, 4, 3), nullptr) << "past the stream limit";
}

TEST_F(VertexPackingTest, ConvertersFollowTheirRules)
{
    // The converter table is static and has to be created and filled before Get is used.
    NiVertexConverterTable::Create();
    NiVertexConverterTable::Fill();
    // One conversion of a single vertex. A source kind is the one-component kind plus the number
    // of further components, so KIND_FLOAT1 + 2 reads three floats. The expected bytes must span
    // the whole destination element, because they also set the size of the output buffer.
    struct Case {
        const char* m_pcName;
        uint32_t m_uiType;
        uint32_t m_uiKind;
        std::vector<uint8_t> m_kSource;
        std::vector<uint8_t> m_kExpected;
    };
    auto Floats = [](std::initializer_list<float> kValues) {
        std::vector<uint8_t> kBytes(kValues.size() * 4);
        std::memcpy(kBytes.data(), std::data(kValues), kBytes.size());
        return kBytes;
    };
    auto Words = [](std::initializer_list<uint32_t> kValues) {
        std::vector<uint8_t> kBytes(kValues.size() * 4);
        std::memcpy(kBytes.data(), std::data(kValues), kBytes.size());
        return kBytes;
    };
    auto Shorts = [](std::initializer_list<uint16_t> kValues) {
        std::vector<uint8_t> kBytes(kValues.size() * 2);
        std::memcpy(kBytes.data(), std::data(kValues), kBytes.size());
        return kBytes;
    };
    // The numbers pin down the rounding. A colour of 0.5 becomes 0x80, so 127.5 is rounded up,
    // while floats going to integers lose their fraction: -2.7 becomes -2 and 1.9 becomes 1. A
    // value too large for a byte wraps, so 300 becomes 300 - 256 = 44. Components missing from the
    // source become 0, except the alpha of a colour, which becomes 0xFF.
    const Case akCases[] = {
        {"colour as ARGB", D3DDECLTYPE_D3DCOLOR, KIND_FLOAT_COLOR1 + 3, Floats({1, 0.5f, 0, 1}), Words({0xFFFF8000})},
        {"float3 gets opaque alpha", D3DDECLTYPE_D3DCOLOR, KIND_FLOAT1 + 2, Floats({0, 0, 1}), Words({0xFF0000FF})},
        {"more components than the destination", D3DDECLTYPE_FLOAT2, KIND_FLOAT1 + 3, Floats({1, 2, 3, 4}),
         Floats({1, 2})},
        {"fewer components zero the rest", D3DDECLTYPE_FLOAT4, KIND_FLOAT1 + 1, Floats({1, 2}), Floats({1, 2, 0, 0})},
        {"unsigned bytes scale to one", D3DDECLTYPE_FLOAT1, KIND_BYTE_UNSIGNED1, {255}, Floats({1.0f})},
        {"16-bit unsigned normalised", D3DDECLTYPE_FLOAT1, KIND_INT16_UNORM1, Shorts({65535}), Floats({1.0f})},
        {"floats truncate toward zero", D3DDECLTYPE_SHORT2, KIND_FLOAT1 + 1, Floats({-2.7f, 3.9f}),
         Shorts({uint16_t(-2), 3})},
        {"ubyte4 from floats", D3DDECLTYPE_UBYTE4, KIND_FLOAT1 + 2, Floats({1.9f, 2, 300}), {1, 2, 44, 0}},
        {"bytes widened to shorts", D3DDECLTYPE_SHORT4, KIND_BYTE_UNSIGNED1 + 1, {7, 9}, Shorts({7, 9, 0, 0})},
        {"NaN does not trap", D3DDECLTYPE_SHORT2, KIND_FLOAT1, Floats({__builtin_nanf("")}), Shorts({0, 0})},
        {"unsupported pair writes nothing", D3DDECLTYPE_D3DCOLOR, KIND_FLOAT1, Floats({1}), Words({0xCDCDCDCD})},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        NiVertexConverter pfnConvert = NiVertexConverterTable::Get(kCase.m_uiType, kCase.m_uiKind);
        // Even the unsupported pair gets a converter, one that does nothing, so callers can call
        // the result without testing it.
        ASSERT_NE(pfnConvert, nullptr);
        // The 0xCD filling reveals bytes that were not written. The unsupported pair expects
        // exactly this filling back.
        std::vector<uint8_t> kOut(kCase.m_kExpected.size(), 0xCD);
        NiVertexConversion kCall;
        kCall.m_uiDestType = kCase.m_uiType;
        kCall.m_uiSourceKind = kCase.m_uiKind;
        kCall.m_usVertexCount = 1;
        kCall.m_pvSource = kCase.m_kSource.data();
        kCall.m_uiSourceStride = uint32_t(kCase.m_kSource.size());
        kCall.m_uiDestElementSize = NiDeclTypeSize(kCase.m_uiType);
        kCall.m_uiDestStride = kCall.m_uiDestElementSize;
        kCall.m_pvDest = kOut.data();
        pfnConvert(kCall);
        EXPECT_EQ(kOut, kCase.m_kExpected);
    }
}

// The shape has no texture coordinates, but the format still includes one set of them.
TEST_F(VertexPackingTest, FixedFunctionFormatReservesOneTextureSet)
{
    NiVec3* pkVertices = new NiVec3[3]{};
    NiRGBA* pkColors = new NiRGBA[3]{};
    uint16_t* pusTriangles = new uint16_t[3]{0, 1, 2};
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData(3, pkVertices, nullptr, pkColors, nullptr, 0, 0, 1,
                                                          pusTriangles);
    NiDX9FVFLayout kLayout = NiDX9VertexBufferManager::BuildFVF(spData, nullptr, 8);
    EXPECT_EQ(kLayout.m_uiFVF, uint32_t(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    // Position 12, colour 4 and two texture coordinates 8, which puts the colour at 12 and the
    // texture set at 16.
    EXPECT_EQ(kLayout.m_uiStride, 24u);
    EXPECT_EQ(kLayout.m_iColorOffset, 12);
    EXPECT_EQ(kLayout.m_iTextureOffset, 16);

    NiSkinPartition::Partition kPartition;
    kPartition.m_usBones = 4;
    kLayout = NiDX9VertexBufferManager::BuildFVF(spData, &kPartition, 8);
    // The mask 0xE keeps the position bits of the FVF. Four bones give XYZB3, with three weights
    // of 4 bytes directly after the position, so the stride grows from 24 to 36.
    EXPECT_EQ(kLayout.m_uiFVF & 0xE, uint32_t(D3DFVF_XYZB3));
    EXPECT_EQ(kLayout.m_iWeightOffset, 12);
    EXPECT_EQ(kLayout.m_uiStride, 36u);
}

// Lives outside the test because the message sinks are lambdas without captures, which can still
// reach a variable at namespace scope.
std::vector<std::string> gkWeightMessages;

TEST_F(VertexPackingTest, SkinPartitionPacksThreeWeightsAndReportsBadSums)
{
    NiVec3* pkVertices = new NiVec3[2]{NiVec3(1, 2, 3), NiVec3(4, 5, 6)};
    uint16_t* pusTriangles = new uint16_t[3]{0, 1, 1};
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData(2, pkVertices, nullptr, nullptr, nullptr, 0, 0, 1,
                                                          pusTriangles);
    // Four weights for each of the two vertices. Both groups sum to one, so the first packing must
    // not report anything.
    float* afWeights = new float[8]{0.5f, 0.4f, 0.0f, 0.1f, 0.25f, 0.25f, 0.25f, 0.25f};
    NiSkinPartition::Partition kPartition;  // owns the arrays it is given
    kPartition.m_usVertices = 2;
    kPartition.m_usBones = 4;
    kPartition.m_usBonesPerVertex = 4;
    kPartition.m_pfWeights = afWeights;
    // Swaps the vertices: packed vertex 0 takes its position from source vertex 1, hence the 4
    // expected below. The weights are not mapped and are read in partition order, so the same
    // packed vertex carries 0.5, 0.4 and 0.
    kPartition.m_pusVertexMap = new uint16_t[2]{1, 0};
    NiDX9FVFLayout kLayout = NiDX9VertexBufferManager::BuildFVF(spData, &kPartition, 8);
    std::vector<uint8_t> kOut(2 * kLayout.m_uiStride);
    NiDX9GeometryBufferData kBuffers(nullptr);
    NiDX9VertexBufferManager::SetWeightMessageSink([](const char* pcText) { gkWeightMessages.push_back(pcText); });
    gkWeightMessages.clear();
    ASSERT_EQ(m_spManager->PackSkinPartition(&kBuffers, spData, &kPartition, 0x0F, nullptr, kOut.data()), nullptr)
        << "packing into the caller's memory hands back the (absent) record";
    NiDX9VertexBufferManager::SetWeightMessageSink(nullptr);
    // Three floats of position and three of weights. The fourth weight, 0.1, is left out of the
    // vertex but still counts in the sum.
    float afVertex0[6];
    std::memcpy(afVertex0, kOut.data(), sizeof(afVertex0));
    EXPECT_EQ(afVertex0[0], 4.0f) << "positions through the vertex map";
    EXPECT_EQ(afVertex0[3], 0.5f);
    EXPECT_EQ(afVertex0[4], 0.4f);
    EXPECT_EQ(afVertex0[5], 0.0f);
    ASSERT_EQ(gkWeightMessages.size(), 0u) << "0.5 + 0.4 + 0 + 0.1 sums to one";

    // The partition holds this same array, so the write changes its weights. Vertex 0 now sums to
    // 0.9 and misses one by 0.1, while vertex 1 is untouched, which leaves exactly one message.
    afWeights[3] = 0.0f;
    NiDX9VertexBufferManager::SetWeightMessageSink([](const char* pcText) { gkWeightMessages.push_back(pcText); });
    m_spManager->PackSkinPartition(&kBuffers, spData, &kPartition, 0x01, nullptr, kOut.data());
    // The sink is static, so it is taken off again before the test goes on.
    NiDX9VertexBufferManager::SetWeightMessageSink(nullptr);
    ASSERT_EQ(gkWeightMessages.size(), 1u);
    EXPECT_EQ(gkWeightMessages[0], "ILLEGAL WEIGHTS! Vertex    0 - Weight Sum  0.90000  ( 0.10000)\n");
}

// The x and y of a screen polygon pass through unchanged, while its depth is scaled by the two
// camera values given to the call.
TEST_F(VertexPackingTest, ScreenPolygonDepthComesFromTheCamera)
{
    NiVec3 akVertices[3] = {NiVec3(0.5f, 0.5f, 0.0f), NiVec3(1, 0, 1), NiVec3(0, 1, 0.5f)};
    ObjectRef<NiScreenPolygon> spPolygon = new NiScreenPolygon(3, akVertices, nullptr, nullptr);
    NiDX9GeometryBufferData kBuffers(nullptr);
    std::vector<float> kOut(9);
    m_spManager->PackScreenPolygonVertices(&kBuffers, spPolygon, 1.0f, 99.0f, 0x01, nullptr, kOut.data());
    EXPECT_EQ(kBuffers.m_uiFVF, uint32_t(D3DFVF_XYZ));
    EXPECT_EQ(std::vector<float>(kOut.begin(), kOut.begin() + 3), (std::vector<float>{0.5f, 0.5f, 1.0f}));
    // This is the z of the second vertex. With the values 1 and 99, a depth of 0 gives 1 and a
    // depth of 1 gives 1 + 99 = 100.
    EXPECT_EQ(kOut[5], 100.0f);
}

// Runs the layout route from end to end: shape data, converters, a buffer from the geometry group,
// and the bytes in it.
TEST_F(VertexPackingTest, LayoutPacksThroughTheConvertersIntoAnUnsharedStream)
{
    NiVec3* pkVertices = new NiVec3[2]{NiVec3(1, 2, 3), NiVec3(4, 5, 6)};
    NiRGBA* pkColors = new NiRGBA[2]{{1, 0.5f, 0, 1}, {0, 0, 1, 1}};
    uint16_t* pusTriangles = new uint16_t[3]{0, 1, 1};
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData(2, pkVertices, nullptr, pkColors, nullptr, 0, 0, 1,
                                                          pusTriangles);
    ObjectRef<NiDX9VertexLayout> spLayout = MakeLayout(2);
    spLayout->SetParameterEntry(0, 0, SOURCE_POSITION, D3DDECLTYPE_FLOAT3, 0);
    spLayout->SetParameterEntry(1, 0, SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR, 0);
    NiDX9UnsharedGeometryGroup kGroup(m_pkDevice);
    // PackBuffer below is not given these buffers. It reaches them through the shape data, so they
    // must be created, and their stream count set, before packing.
    NiDX9GeometryBufferData* pkBuffers = kGroup.CreateGeometryData(spData, nullptr, nullptr, 0);
    pkBuffers->SetStreamCount(1);
    NiDX9StreamRecord* pkRecord = spLayout->PackBuffer(spData, nullptr, nullptr, nullptr, 0x0F, nullptr, 0, nullptr);
    ASSERT_NE(pkRecord, nullptr);
    EXPECT_EQ(pkBuffers->GetStride(0), 16u);
    // The vertices are described by a declaration, so the FVF stays 0.
    EXPECT_EQ(pkBuffers->m_uiFVF, 0u);
    // Two vertices of 16 bytes, write-only usage 0x8, no FVF and the managed pool.
    EXPECT_TRUE(m_kLog.Contains("CreateVertexBuffer(32, 0x8, 0x0, 1) = 0x00000000"));
    void* pvData = nullptr;
    ASSERT_EQ(pkRecord->m_pkBuffer->Lock(0, 32, &pvData, D3DLOCK_READONLY), D3D_OK);
    uint32_t auiColors[2];
    // The colour follows the 12 bytes of position, so it lies at 12 in the first vertex and at 16
    // + 12 = 28 in the second.
    std::memcpy(&auiColors[0], static_cast<uint8_t*>(pvData) + 12, 4);
    std::memcpy(&auiColors[1], static_cast<uint8_t*>(pvData) + 28, 4);
    pkRecord->m_pkBuffer->Unlock();
    EXPECT_EQ(auiColors[0], 0xFFFF8000u);
    EXPECT_EQ(auiColors[1], 0xFF0000FFu);
    // Taken out while the group still exists, since the group is destroyed before the shape data
    // when the test ends. The stream record is not used after this point.
    kGroup.RemoveGeometryData(spData);
    EXPECT_EQ(kGroup.GetObjectCount(), 0u);
}

}  // namespace
