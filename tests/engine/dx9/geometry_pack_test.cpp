/*
 * Packs small meshes into vertex and index buffers on a recorded Direct3D 9 device and checks the
 * counts, vertex format and uploaded range that result. Buffer data is first attached to the
 * geometry data, then packed, read and finally purged, and that order matters because packing
 * finds the buffers through the geometry data. The tests cover when a pack is repeated, how strips
 * are counted, how partly active data is sent, and how the texture limit shapes the vertex format.
 * The last test makes its renderer again under other capabilities.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/shader/pass/ni_d3d_render_pass.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "platform/d3d9/resources/buffers.h"
#include "tests/engine/dx9/dx9_recording_renderer_fixture.h"

namespace {

class GeometryPackTest : public RecordingRendererTest {
protected:
    void SetUp() override
    {
        RecordingRendererTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can use m_spRenderer
        // without checking it.
        ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
        m_kLog.Clear();
    }
    // Pack() reads the buffers back from the geometry data, so Attach() has to run before it on
    // the same data.
    NiDX9GeometryBufferData* Attach(NiGeometryData* pkData)
    {
        return m_spRenderer->GetUnsharedGroup()->CreateGeometryData(pkData, nullptr, nullptr, 0);
    }
    bool Pack(NiGeometryData* pkData)
    {
        auto* pkBuffers = static_cast<NiDX9GeometryBufferData*>(pkData->GetRendererData());
        return m_spRenderer->PackGeometryBuffer(pkBuffers, pkData, nullptr, nullptr, nullptr, false);
    }
};

// Two triangles, 0-1-2 and 2-1-3, share the edge between vertices 1 and 2, which gives the 6
// indices and 2 primitives checked later. The arrays are handed over with new and not freed here.
ObjectRef<NiTriShapeData> MakeQuad()
{
    return new NiTriShapeData(4, new NiVec3[4]{}, nullptr, nullptr, nullptr, 0, 0, 2,
                              new uint16_t[6]{0, 1, 2, 2, 1, 3});
}

TEST_F(GeometryPackTest, StaticDataPacksOnceVolatileDataEveryTime)
{
    struct Case {
        uint16_t m_usConsistency;
        uint32_t m_uiPacks;
    };
    // Nothing is marked dirty between the three packs, so static and mutable data count one pack,
    // while volatile data counts all three.
    for (const Case& kCase : {Case{NiGeometryData::STATIC, 1}, Case{NiGeometryData::VOLATILE, 3},
                              Case{NiGeometryData::MUTABLE, 1}}) {
        ObjectRef<NiTriShapeData> spData = MakeQuad();
        spData->SetConsistency(kCase.m_usConsistency);
        NiDX9GeometryBufferData* pkBuffers = Attach(spData);
        // Reset after attaching, so that the count below covers just the three calls in the loop.
        m_spRenderer->ResetFrameStats();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Pack(spData));
        EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiBufferPacks, kCase.m_uiPacks) << kCase.m_usConsistency;
        EXPECT_EQ(pkBuffers->m_uiIndexCount, 6u);
        EXPECT_EQ(pkBuffers->m_uiPrimitiveCount, 2u);
        // The mask looks at the low twelve bits; the upper four are not part of this check.
        EXPECT_EQ(spData->GetDirtyFlags() & 0x0FFF, 0) << "the dirty bits are cleared";
        m_spRenderer->PurgeGeometryData(spData);
        EXPECT_EQ(spData->GetRendererData(), nullptr);
    }
}

TEST_F(GeometryPackTest, StripsCountTheirIndices)
{
    // Two strips of 5 and 4 indices make 9 indices. A strip of n indices draws n - 2 triangles, so
    // the data declare 3 + 2 = 5.
    ObjectRef<NiTriStripsData> spData = new NiTriStripsData(
        9, new NiVec3[9]{}, nullptr, nullptr, nullptr, 0, 0, 5, 2, new uint16_t[2]{5, 4},
        new uint16_t[9]{0, 1, 2, 3, 4, 5, 6, 7, 8});
    NiDX9GeometryBufferData* pkBuffers = Attach(spData);
    EXPECT_EQ(pkBuffers->m_ePrimitiveType, D3DPT_TRIANGLESTRIP);
    ASSERT_TRUE(Pack(spData));
    EXPECT_EQ(pkBuffers->m_uiIndexCount, 9u);
    EXPECT_EQ(pkBuffers->m_uiStripCount, 2u);
    // Three floats of position take 12 bytes and one set of two floats takes 8, giving 20 even
    // though the data carry no texture set.
    EXPECT_EQ(pkBuffers->GetStride(0), 20u) << "position and the reserved texture set";
    m_spRenderer->PurgeGeometryData(spData);
}

// Data drawing fewer than its triangles and vertices draws only the active
// triangles and sends on only the active vertices, into a vertex buffer that
// keeps its size while they fit.
TEST_F(GeometryPackTest, DynamicDataSendsAndDrawsOnlyItsActivePart)
{
    constexpr uint16_t kQuads = 8;
    auto* pusTriangles = new uint16_t[6 * kQuads];
    // Each quad has four vertices of its own, so quad 1 starts at v = 4 and writes 4, 5, 6, 4, 6,
    // 7. Drawing the first n quads therefore needs exactly the first 4n vertices.
    for (uint16_t q = 0; q < kQuads; ++q) {
        const uint16_t v = static_cast<uint16_t>(4 * q);
        const uint16_t ausQuad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
        std::copy_n(ausQuad, 6, pusTriangles + 6 * q);
    }
    ObjectRef<NiTriShapeDynamicData> spData =
        new NiTriShapeDynamicData(4 * kQuads, new NiVec3[4 * kQuads]{}, nullptr, nullptr, nullptr, 0, 0, 2 * kQuads,
                                  pusTriangles, 4 * kQuads, 2 * kQuads);
    NiDX9GeometryBufferData* pkBuffers = Attach(spData);
    // The first pack runs with all 8 quads active, so it sets the buffer size that the smaller
    // packs below must keep.
    ASSERT_TRUE(Pack(spData));
    const uint32_t uiStride = pkBuffers->GetStride(0);
    IDirect3DVertexBuffer9* pkFull = pkBuffers->GetStream(0)->m_pkBuffer;
    auto* pkStore = &dynamic_cast<VertexBuffer*>(pkFull)->Store();
    EXPECT_EQ(pkBuffers->m_uiPrimitiveCount, 2u * kQuads);

    // The counts shrink twice and then return to the full 8, so the loop also shows that growing
    // back within the first size keeps the same buffer.
    for (uint16_t usQuads : {uint16_t(3), uint16_t(1), uint16_t(8)}) {
        SCOPED_TRACE(usQuads);
        spData->SetActiveVertexCount(static_cast<uint16_t>(4 * usQuads));
        spData->SetActiveTriangleCount(static_cast<uint16_t>(2 * usQuads));
        // The positions changed.
        spData->SetDirtyFlags(static_cast<uint16_t>(spData->GetDirtyFlags() | 0x0001));
        // Clears the range left by the previous pack, so that DirtyBegin() and DirtyEnd() describe
        // the next one alone.
        pkStore->MarkClean();
        ASSERT_TRUE(Pack(spData));
        EXPECT_EQ(pkBuffers->m_uiPrimitiveCount, 2u * usQuads);
        EXPECT_EQ(pkBuffers->m_uiVertexCount, 4u * usQuads);
        EXPECT_EQ(pkBuffers->m_uiIndexCount, 6u * kQuads) << "the whole list stays packed";
        EXPECT_EQ(pkBuffers->GetStream(0)->m_pkBuffer, pkFull);
        EXPECT_EQ(pkStore->DirtyBegin(), 0u);
        // With 3 quads active the range ends after 12 vertices, while the index count stays at 6 *
        // 8 = 48.
        EXPECT_EQ(pkStore->DirtyEnd(), 4u * usQuads * uiStride);
    }
    m_spRenderer->PurgeGeometryData(spData);
}

// A device of two texture stages gets at most two texture sets per vertex
// on every fixed-function path, although the data carry three.
TEST_F(GeometryPackTest, FixedFunctionFormatKeepsToTheDeviceTextureLimit)
{
    // The capabilities go in before the second Create(), so that the renderer under test is made
    // with them, unlike the one from SetUp().
    Install(CapsFixedFunction());
    ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
    auto MakeThreeSets = [] {
        return ObjectRef<NiTriShapeData>(new NiTriShapeData(4, new NiVec3[4]{}, nullptr, nullptr, new NiPoint2[12]{},
                                                            3, 0, 2, new uint16_t[6]{0, 1, 2, 2, 1, 3}));
    };
    struct Case {
        const char* m_pcPath;
        // The lambdas capture nothing, which lets them convert to this plain function pointer; the
        // renderer is passed in for that reason. Each one returns the vertex format its path
        // chose.
        uint32_t (*m_pfnPack)(NiDX9Renderer& kRenderer, NiTriShapeData* pkData);
    };
    const Case akCases[] = {
        {"geometry pack", [](NiDX9Renderer& kRenderer, NiTriShapeData* pkData) {
             NiDX9GeometryBufferData* pkBuffers =
                 kRenderer.GetUnsharedGroup()->CreateGeometryData(pkData, nullptr, nullptr, 0);
             EXPECT_TRUE(kRenderer.PackGeometryBuffer(pkBuffers, pkData, nullptr, nullptr, nullptr, false));
             // Copied before the purge, which detaches the buffer data from the geometry data.
             const uint32_t uiFVF = pkBuffers->m_uiFVF;
             kRenderer.PurgeGeometryData(pkData);
             return uiFVF;
         }},
        {"skin partition pack", [](NiDX9Renderer& kRenderer, NiTriShapeData* pkData) {
             NiSkinPartition::Partition kPartition;
             kPartition.m_usVertices = 4;
             kPartition.m_pusVertexMap = new uint16_t[4]{0, 1, 2, 3};
             NiDX9GeometryBufferData kBuffers(nullptr);
             // 64 bytes per vertex leave ample room: a position and two sets take 12 + 2 * 8 = 28,
             // and a third set would make 36.
             std::vector<uint8_t> kOut(4 * 64);
             kRenderer.GetVBManager()->PackSkinPartition(&kBuffers, pkData, &kPartition, 0x0F, nullptr, kOut.data());
             return kBuffers.m_uiFVF;
         }},
        {"precache", [](NiDX9Renderer& kRenderer, NiTriShapeData* pkData) {
             ObjectRef<NiTriShape> spShape = new NiTriShape(pkData);
             EXPECT_TRUE(kRenderer.PrecacheGeometry(spShape, 0, 0, false, false));
             const auto* pkBuffers = static_cast<const NiDX9GeometryBufferData*>(pkData->GetRendererData());
             // Missing buffers give a format of 0, so the comparison below fails instead of a null
             // pointer being read.
             const uint32_t uiFVF = pkBuffers ? pkBuffers->m_uiFVF : 0;
             kRenderer.PurgeGeometryData(pkData);
             return uiFVF;
         }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcPath);
        ObjectRef<NiTriShapeData> spData = MakeThreeSets();
        EXPECT_EQ(kCase.m_pfnPack(*m_spRenderer, spData), uint32_t(D3DFVF_XYZ | D3DFVF_TEX2));
    }
    // The limits are static and outlast this renderer, so they are set again for whichever test
    // runs next.
    NiD3DRenderPass::SetDeviceLimits(8, 8, 16);
}

}  // namespace
