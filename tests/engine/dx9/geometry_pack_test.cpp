#include <gtest/gtest.h>

#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_strips_data.h"
#include "tests/engine/dx9/dx9_recording_renderer_fixture.h"

namespace {

class GeometryPackTest : public RecordingRendererTest {
protected:
    void SetUp() override
    {
        RecordingRendererTest::SetUp();
        ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
        m_kLog.Clear();
    }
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
    for (const Case& kCase : {Case{NiGeometryData::STATIC, 1}, Case{NiGeometryData::VOLATILE, 3},
                              Case{NiGeometryData::MUTABLE, 1}}) {
        ObjectRef<NiTriShapeData> spData = MakeQuad();
        spData->SetConsistency(kCase.m_usConsistency);
        NiDX9GeometryBufferData* pkBuffers = Attach(spData);
        m_spRenderer->ResetFrameStats();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Pack(spData));
        EXPECT_EQ(m_spRenderer->GetFrameStats().m_uiBufferPacks, kCase.m_uiPacks) << kCase.m_usConsistency;
        EXPECT_EQ(pkBuffers->m_uiIndexCount, 6u);
        EXPECT_EQ(pkBuffers->m_uiPrimitiveCount, 2u);
        EXPECT_EQ(spData->GetDirtyFlags() & 0x0FFF, 0) << "the dirty bits are cleared";
        m_spRenderer->PurgeGeometryData(spData);
        EXPECT_EQ(spData->GetRendererData(), nullptr);
    }
}

TEST_F(GeometryPackTest, StripsCountTheirIndices)
{
    ObjectRef<NiTriStripsData> spData = new NiTriStripsData(
        9, new NiVec3[9]{}, nullptr, nullptr, nullptr, 0, 0, 5, 2, new uint16_t[2]{5, 4},
        new uint16_t[9]{0, 1, 2, 3, 4, 5, 6, 7, 8});
    NiDX9GeometryBufferData* pkBuffers = Attach(spData);
    EXPECT_EQ(pkBuffers->m_ePrimitiveType, D3DPT_TRIANGLESTRIP);
    ASSERT_TRUE(Pack(spData));
    EXPECT_EQ(pkBuffers->m_uiIndexCount, 9u);
    EXPECT_EQ(pkBuffers->m_uiStripCount, 2u);
    EXPECT_EQ(pkBuffers->GetStride(0), 20u) << "position and the reserved texture set";
    m_spRenderer->PurgeGeometryData(spData);
}

}  // namespace
