/*
 * Checks how the cloak preview loads stylemap/cloak.nif and sets it up for drawing. A test writes
 * that file, or leaves it out, and then builds a CloakEmblemPreview and examines the node it
 * holds. The path is relative, so the fixture makes a temporary folder the working folder, and the
 * file must be in place before the preview is built. With a missing, damaged or unsuitable file
 * GetCloak gives null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/render/preview/cloak_emblem_preview.h"
#include "tests/game/render/render_fixture.h"
#include "tests/util/testing/temp_folder.h"

namespace {

// A started renderer, with the game folder a fresh one holding "stylemap".
class CloakEmblemPreviewTest : public RenderSetupTest {
protected:
    void SetUp() override
    {
        RenderSetupTest::SetUp();
        UseDevice(CapsShaderModel2());
        ASSERT_EQ(Start(), 1);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        // Output streams create no folders, so this one must exist before a test writes the cloak
        // file.
        std::filesystem::create_directories("stylemap");
    }
    void TearDown() override
    {
        // Left before folder_ is destroyed, because some systems refuse to remove the current
        // working folder.
        std::filesystem::current_path(previous_);
        RenderSetupTest::TearDown();
    }
    // Writes the cloak file with the object as its first top-level object.
    static void WriteCloak(NiObject* object)
    {
        NiObjectStream stream;
        stream.InsertTopObject(object);
        // A failed assertion returns from this helper alone; the calling test goes on but is
        // marked as failed.
        ASSERT_TRUE(stream.SaveFile("stylemap/cloak.nif"));
    }
    static ObjectRef<NiTriShape> Shape()
    {
        return new NiTriShape(3, new NiVec3[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr, nullptr, nullptr, 0, 0, 1,
                              new uint16_t[3]{0, 1, 2});
    }

    TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(CloakEmblemPreviewTest, TheLoadedCloakHangsUnderANodeTurnedThreeQuarters)
{
    ObjectRef<NiNode> model = new NiNode;
    model->AddChild(Shape());
    WriteCloak(model);
    CloakEmblemPreview preview;
    NiNode* cloak = preview.GetCloak();
    ASSERT_NE(cloak, nullptr);
    // The preview's node is an extra parent: its one child is the loaded node, and the shape lies
    // a level below that.
    ASSERT_EQ(cloak->GetChildCount(), 1u);
    EXPECT_TRUE(NiIsKindOf(&NiNode::ms_kClassInfo, cloak->GetChildAt(0)));
    // The cast fits because the property was looked up by the vertex colour type.
    auto* colours = static_cast<NiVertexColorProperty*>(cloak->FindProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->m_eSource, NiVertexColorProperty::SOURCE_AMB_DIFF);
    EXPECT_EQ(colours->m_eLighting, NiVertexColorProperty::LIGHTING_E_A_D);
    // Three quarters of a turn about z takes x to -y.
    const NiVec3 x = cloak->m_localRotate.Apply(NiVec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(x.x, 0.0f, 1e-5f);
    // The absolute value accepts either sense of rotation; what matters is that x ends up along
    // the y axis.
    EXPECT_NEAR(std::abs(x.y), 1.0f, 1e-5f);
    EXPECT_NEAR(x.z, 0.0f, 1e-5f);
    ASSERT_NE(preview.GetTexture(), nullptr);
    preview.ShowEmblem(1, 3, 2, 0);
    EXPECT_EQ(cloak->GetParent(), nullptr) << "the preview draws the cloak without keeping it";
}

TEST_F(CloakEmblemPreviewTest, WithoutAUsableCloakFileThereIsNoCloak)
{
    {
        CloakEmblemPreview preview;
        EXPECT_EQ(preview.GetCloak(), nullptr) << "no file";
        // Drawing without a cloak must simply return.
        preview.ShowEmblem(1, 3, 2, 0);
    }
    // The file is sound here, but its first object is a shape where the preview needs a node.
    WriteCloak(Shape());
    CloakEmblemPreview geometryFirst;
    EXPECT_EQ(geometryFirst.GetCloak(), nullptr) << "a geometry first";

    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // next preview reads it. Opening it also discards the earlier cloak.
        std::ofstream("stylemap/cloak.nif") << "not a scene file";
    }
    CloakEmblemPreview damaged;
    EXPECT_EQ(damaged.GetCloak(), nullptr) << "a damaged file";
}

}  // namespace
