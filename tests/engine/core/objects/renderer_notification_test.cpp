/*
 * Checks the static renderer calls with and without a current renderer. Constructing a
 * TestRenderer is enough to make it current; its fixed target size and purge counter make the
 * results visible.
 */
#include <gtest/gtest.h>

#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/renderer/ni_renderer.h"
#include "tests/engine/render/recording_renderer.h"

namespace {

class TestRenderer : public RecordingRenderer {
public:
    TestRenderer()
    {
        m_uiWidth = 1024;
        m_uiHeight = 768;
    }
    int m_iGeometryPurges = 0;
    void PurgeGeometryData(NiGeometryData*) override { ++m_iGeometryPurges; }
};

TEST(RendererNotifications, PixelToUnitUsesTheCurrentTarget)
{
    float fU = -1.0f;
    float fV = -1.0f;
    EXPECT_FALSE(NiRenderer::ConvertPixelToUnit(512, 384, fU, fV));
    ObjectRef<TestRenderer> spRenderer = new TestRenderer;
    ASSERT_TRUE(NiRenderer::ConvertPixelToUnit(512, 384, fU, fV));
    EXPECT_EQ(fU, 0.5f);
    EXPECT_EQ(fV, 0.5f);
    // The vertical axis is flipped: pixel row 768 of 768 gives 1 - 1 = 0, while the centre stays
    // at 0.5.
    ASSERT_TRUE(NiRenderer::ConvertPixelToUnit(0, 768, fU, fV));
    EXPECT_EQ(fU, 0.0f);
    EXPECT_EQ(fV, 0.0f);
}

TEST(RendererNotifications, ReleasesReachOnlyACurrentRenderer)
{
    ObjectRef<NiTriShapeData> spData = new NiTriShapeData;
    NiRenderer::ReleaseGeometryData(spData);
    ObjectRef<TestRenderer> spRenderer = new TestRenderer;
    NiRenderer::ReleaseGeometryData(spData);
    // Only the second release is counted, because the first ran before this renderer existed.
    EXPECT_EQ(spRenderer->m_iGeometryPurges, 1);
}

}  // namespace
