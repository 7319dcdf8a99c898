#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/property/ni_material_property.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "tests/engine/dx9/dx9_recording_renderer_fixture.h"

namespace {

using SteadyFrameTest = RecordingRendererTest;

// Shapes of one quad each, with a material of their own.
std::vector<ObjectRef<NiTriShape>> MakeShapes(int iCount)
{
    std::vector<ObjectRef<NiTriShape>> kShapes;
    for (int i = 0; i < iCount; ++i) {
        auto* pkPositions = new NiVec3[4]{{0, 0, 0.5f}, {1, 0, 0.5f}, {1, 1, 0.5f}, {0, 1, 0.5f}};
        auto* pkNormals = new NiVec3[4]{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        ObjectRef<NiTriShape> spShape =
            new NiTriShape(4, pkPositions, pkNormals, nullptr, nullptr, 0, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
        spShape->AddProperty(new NiMaterialProperty);
        spShape->RunUpdate(0.0f, false);
        spShape->RefreshPropertyState();
        spShape->RefreshEffectState();
        kShapes.push_back(spShape);
    }
    return kShapes;
}

// Objects drawn again in the next frame reuse the buffers packed for them:
// later frames make no vertex or index buffer.
TEST_F(SteadyFrameTest, LaterFramesMakeNoBuffers)
{
    ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
    std::vector<ObjectRef<NiTriShape>> kShapes = MakeShapes(600);
    for (int iFrame = 0; iFrame < 3; ++iFrame) {
        m_kLog.Clear();
        m_spRenderer->BeginFrame();
        for (const ObjectRef<NiTriShape>& spShape : kShapes)
            m_spRenderer->DrawTriShape(spShape);
        m_spRenderer->EndFrame();
        EXPECT_EQ(Lines("DrawIndexedPrimitive").size(), kShapes.size()) << "frame " << iFrame;
        if (iFrame > 0) {
            EXPECT_TRUE(Lines("CreateIndexBuffer").empty()) << "frame " << iFrame;
            EXPECT_TRUE(Lines("CreateVertexBuffer").empty()) << "frame " << iFrame;
        }
    }
    kShapes.clear();
}

// A process may end with a renderer that has drawn still alive: the passes,
// stages and state groups its shaders hold outlive main, and the end of the
// process must not free the memory they live in from under them.
TEST_F(SteadyFrameTest, AProcessMayEndWithTheRendererAlive)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (Create({})) {
                std::vector<ObjectRef<NiTriShape>> kShapes = MakeShapes(3);
                m_spRenderer->BeginFrame();
                for (const ObjectRef<NiTriShape>& spShape : kShapes)
                    m_spRenderer->DrawTriShape(spShape);
                m_spRenderer->EndFrame();
            }
            std::exit(m_spRenderer ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
