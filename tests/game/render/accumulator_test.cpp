/*
 * Checks the order in which the accumulators draw and the device state they leave behind. Shapes
 * that only note their names are collected between BeginPass and EndPass, and the noted list then
 * shows what was drawn and when. The game's sorter is tested for its lists, depth sorting and
 * single slots, and for the clip plane in the device log. The depth accumulator is tested for
 * swapping a material during the draw and restoring it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/sorting/accumulator_extra_data.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/render/sorting/depth_accumulator.h"
#include "tests/game/render/render_fixture.h"

namespace {

// A shape that notes its draws instead of drawing.
class NotedShape : public NiTriShape {
public:
    // The list is borrowed. In the fixture it is declared before the shapes, so it is destroyed
    // after them.
    NotedShape(std::string name, std::vector<std::string>* draws) : draws_(draws) { SetName(name.c_str()); }
    void DrawNow(NiRenderer*) override {
        draws_->push_back(GetName());
        // Taken during the draw, because an accumulator may swap properties only for that moment
        // and put them back before the test can look.
        if (GetPropertyState()) materialAtDraw = GetPropertyState()->GetProperty(NiProperty::MATERIAL);
        shaderAtDraw = GetShader();
    }
    NiProperty* materialAtDraw = nullptr;
    NiShader* shaderAtDraw = nullptr;

private:
    std::vector<std::string>* draws_;
};

class AccumulatorTest : public RenderSetupTest {
protected:
    void SetUp() override {
        RenderSetupTest::SetUp();
        UseDevice(CapsShaderModel2());
        ASSERT_EQ(Start(), 1);
    }

    // A shape at depth z along the camera's view, tagged when order is set,
    // alpha-blended when asked.
    NiTriShape* Shape(const std::string& name, int order = 0, bool blended = false, float z = 0.0f) {
        ObjectRef<NiTriShape> shape = new NotedShape(name, &draws_);
        if (order != 0) SetAccumulatorOrder(shape, order);
        if (blended) {
            auto* alpha = new NiAlphaProperty;
            alpha->SetAlphaBlending(true);
            shape->AddProperty(alpha);
            // Blended shapes test depth but do not write it, so one does not hide another behind
            // it.
            auto* depth = new NiZBufferProperty;
            depth->SetZBufferTest(true);
            depth->SetZBufferWrite(false);
            shape->AddProperty(depth);
        }
        shape->SetTranslation(0.0f, 0.0f, z);
        shape->RunUpdate(0.0f, false);
        // Set by hand after the update, so that the update cannot replace it. Moving the centre z
        // units along the view makes z the sorting depth.
        shape->m_kWorldBound.m_kCenter = Rendering().camera->GetWorldDirection() * z;
        // Properties added above take effect in the property state only once it is refreshed.
        shape->RefreshPropertyState();
        // This reference keeps the shape alive: the caller gets a plain pointer, and the local
        // reference ends with the function.
        shapes_.push_back(shape);
        return shape;
    }

    std::vector<std::string> draws_;
    std::vector<ObjectRef<NiTriShape>> shapes_;
};

// The second call changes the order in the tag already there, so the shape holds one piece of
// extra data and the lookup cannot find the old 3.
TEST_F(AccumulatorTest, TaggingTwiceKeepsOneTagWithTheLastOrder) {
    NiTriShape* shape = Shape("tagged", 3);
    EXPECT_EQ(SetAccumulatorOrder(shape, 5), kRenderOk);
    EXPECT_EQ(shape->GetExtraDataCount(), 1u);
    EXPECT_EQ(FindAccumulatorExtraData(shape)->GetOrder(), 5);
    EXPECT_STREQ(FindAccumulatorExtraData(shape)->GetName(), "AccumulatorExtraData");
    EXPECT_EQ(SetAccumulatorOrder(nullptr, 1), kRenderInvalidArgument);
}

// Order 3 draws first, then the order 1 list, the blended shapes from far to near, and order 2.
// The single slots come last in the sequence 5, 4, 7, 6, which is not their numeric order.
TEST_F(AccumulatorTest, DrawsEarlyListsThenSortedThenLateThenSingleSlots) {
    BrenmorAccumulator& sorter = *Rendering().accumulator;
    ASSERT_TRUE(sorter.BeginPass(Rendering().camera));
    // Opaque untagged geometry and order 0 draw at once (not taken).
    EXPECT_FALSE(sorter.Collect(Shape("opaque")));
    EXPECT_FALSE(sorter.Collect(Shape("order0 opaque", 0)));
    EXPECT_TRUE(sorter.Collect(Shape("far glass", 0, true, 50.0f)));
    EXPECT_TRUE(sorter.Collect(Shape("near glass", 0, true, 5.0f)));
    // Lists take at their head and draw head to tail.
    EXPECT_TRUE(sorter.Collect(Shape("early2 first", 1)));
    EXPECT_TRUE(sorter.Collect(Shape("early2 second", 1)));
    EXPECT_TRUE(sorter.Collect(Shape("opaque river", 3)));
    EXPECT_TRUE(sorter.Collect(Shape("late", 2)));
    EXPECT_TRUE(sorter.Collect(Shape("slot A", 4)));
    EXPECT_TRUE(sorter.Collect(Shape("slot B", 5)));
    // A single slot holds one shape: the next one with order 6 takes its place, so this one is
    // accepted but never drawn.
    EXPECT_TRUE(sorter.Collect(Shape("slot C replaced", 6)));
    EXPECT_TRUE(sorter.Collect(Shape("slot C", 6, false, 0.0f)));
    EXPECT_TRUE(sorter.Collect(Shape("slot D", 7)));
    // An order without a list or slot falls back to depth sorting: at 20 it draws between the
    // glass at 50 and the one at 5.
    EXPECT_TRUE(sorter.Collect(Shape("unknown order glass", 9, true, 20.0f)));
    sorter.EndPass();
    const std::vector<std::string> expected = {
        "opaque river",  "early2 second", "early2 first", "far glass", "unknown order glass", "near glass",
        "late",          "slot B",        "slot A",       "slot D",    "slot C"};
    EXPECT_EQ(draws_, expected);
    // A second pass starts empty.
    draws_.clear();
    ASSERT_TRUE(sorter.BeginPass(Rendering().camera));
    sorter.EndPass();
    EXPECT_TRUE(draws_.empty());
}

TEST_F(AccumulatorTest, SlotCSetsTheClipPlaneOnlyWhileSingleSlotsDraw) {
    BrenmorAccumulator& sorter = *Rendering().accumulator;
    NiTriShape* spray = Shape("spray", 6);
    // The clip height follows the shape's height: 12 + 30 = 42. The update carries the new
    // translation into the world transform.
    spray->SetTranslation(0.0f, 0.0f, 12.0f);
    spray->RunUpdate(0.0f, false);
    log_.Clear();
    ASSERT_TRUE(sorter.BeginPass(Rendering().camera));
    sorter.Collect(spray);
    sorter.EndPass();
    EXPECT_FLOAT_EQ(sorter.GetClipHeight(), 42.0f);
    ASSERT_EQ(log_.Count("SetClipPlane"), 1u);
    std::vector<std::string> states;
    for (const std::string& line : log_.Lines()) {
        if (line.rfind("SetClipPlane(", 0) == 0 || line.rfind("SetRenderState(152,", 0) == 0) states.push_back(line);
    }
    // The order matters: the plane is set before state 152 goes to 1, and that state returns to 0
    // so later draws are not affected.
    EXPECT_EQ(states, (std::vector<std::string>{"SetClipPlane(0, 0, 0, -1, 42)", "SetRenderState(152, 1)",
                                                "SetRenderState(152, 0)"}));
    // Without a filled single slot no clip plane is touched.
    log_.Clear();
    ASSERT_TRUE(sorter.BeginPass(Rendering().camera));
    sorter.Collect(Shape("late", 2));
    sorter.EndPass();
    EXPECT_EQ(log_.Count("SetClipPlane"), 0u);
    EXPECT_EQ(log_.Count("SetRenderState"), 0u);
}

TEST_F(AccumulatorTest, DepthAccumulatorWritesDepthOnlyAndPutsEverythingBack) {
    ObjectRef<DepthAccumulator> depth = new DepthAccumulator;
    auto* grey = new NiMaterialProperty;
    // Put in place of the shape's own material for the draw. It must still be in the override list
    // afterwards, or the next shape or pass would draw without it.
    depth->Overrides().push_back(grey);
    NiTriShape* shape = Shape("caster");
    auto* own = new NiMaterialProperty;
    shape->AddProperty(own);
    shape->RefreshPropertyState();
    auto* states = Rendering().renderer->GetRenderState();
    const std::uint32_t writes = states->GetRenderState(D3DRS_COLORWRITEENABLE);

    ASSERT_TRUE(depth->BeginPass(Rendering().camera));
    // An untagged opaque shape is taken here, while the game's sorter refuses it and leaves it to
    // be drawn at once.
    EXPECT_TRUE(depth->Collect(shape));
    depth->EndPass();
    EXPECT_EQ(draws_, std::vector<std::string>{"caster"});
    EXPECT_EQ(static_cast<NotedShape*>(shape)->materialAtDraw, grey);
    EXPECT_EQ(shape->GetPropertyState()->GetProperty(NiProperty::MATERIAL), own);
    EXPECT_EQ(depth->Overrides()[0].Get(), grey);
    // Compared with the value read before the pass, so the test does not depend on which colour
    // channels were enabled.
    EXPECT_EQ(states->GetRenderState(D3DRS_COLORWRITEENABLE), writes);
}

}  // namespace
