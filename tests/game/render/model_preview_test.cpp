/*
 * Checks the texture, frustum and camera placement of ModelPreview, which renders a caller's model
 * with its own camera. The mode given to the constructor decides how Render places that camera.
 * The fixture starts rendering on a device before any preview is made.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/render/preview/model_preview.h"
#include "tests/game/render/render_fixture.h"

namespace {

class ModelPreviewTest : public RenderSetupTest {
protected:
    void SetUp() override {
        RenderSetupTest::SetUp();
        UseDevice(CapsShaderModel2());
        ASSERT_EQ(Start(), 1);
    }
};

TEST_F(ModelPreviewTest, ModeOnePlacesTheCameraFarAndTheModelStaysTheCallers) {
    ModelPreview preview(1);
    ASSERT_NE(preview.GetTexture(), nullptr);
    EXPECT_EQ(preview.GetTexture()->GetWidth(), 256u);
    EXPECT_FLOAT_EQ(preview.GetCamera()->GetViewFrustum().m_fNear, 2.0f);
    ObjectRef<NiNode> model = new NiNode;
    preview.Render(model, 10.0f);
    const NiVec3& at = preview.GetCamera()->m_localTranslate;
    EXPECT_FLOAT_EQ(at.x, -95.0f);
    EXPECT_FLOAT_EQ(at.y, -1.5f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);
    // Render leaves the model without a parent, so the caller can attach it elsewhere, and the
    // camera is the scene's first child.
    EXPECT_EQ(model->GetParent(), nullptr);
    EXPECT_EQ(preview.GetScene()->GetChildAt(0), preview.GetCamera());
}

TEST_F(ModelPreviewTest, OtherModesKeepTheCameraHeightAndFrameCloser) {
    ModelPreview preview(0);
    EXPECT_FLOAT_EQ(preview.GetCamera()->GetViewFrustum().m_fTop, 0.141f);
    // An unusual height shows that mode 0 leaves y alone, while x becomes -277.5 and z 33.75 for a
    // size of 75.
    preview.GetCamera()->m_localTranslate.y = 7.0f;
    ObjectRef<NiNode> cloak = new NiNode;
    preview.Render(cloak, 75.0f);
    const NiVec3& at = preview.GetCamera()->m_localTranslate;
    EXPECT_FLOAT_EQ(at.x, -75.0f * 3.7f);
    EXPECT_FLOAT_EQ(at.y, 7.0f);
    EXPECT_FLOAT_EQ(at.z, 75.0f * 0.45f);
    log_.Clear();
    preview.Clear();
    EXPECT_EQ(log_.Count("Clear"), 1u);
    EXPECT_EQ(log_.Count("Present"), 0u);
}

}  // namespace
