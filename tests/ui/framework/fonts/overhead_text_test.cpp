/*
 * Checks the geometry and colours of name tags against hand-computed numbers, then the fade and
 * queueing of announcements. The name tag tests draw on the shared OverheadGlyphs object, into
 * which the fixture puts a font of fixed glyph sizes. That object and the selected colour table
 * outlast a test, so the fixture's destructor resets them. The announcement tests need no fixture:
 * each makes its own object and drives it by Draw and Update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/fonts/announcements.h"
#include "ui/framework/fonts/name_tag.h"
#include "ui/framework/fonts/overhead_glyphs.h"

namespace {

struct OverheadFixture : ::testing::Test {
    // With glyphs 8 wide and 10 high, the expected positions below can be worked out by hand; no
    // text here uses the font's odd-sized "i" or "W".
    OverheadFixture() { OverheadGlyphs::Get().SetFont(OverheadGlyphs::MODE_CLASSIC, std::make_unique<FixedFont>(8, 10)); }
    ~OverheadFixture() override
    {
        ReleaseOverheadFont();
        NameTag::SelectColorTable(true);
    }
};

TEST_F(OverheadFixture, LinesStackUpwardFromTheLast)
{
    const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    const NiRGBA kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    struct Case {
        const char16_t* lines[3];
        float first, second;
    };
    // A line is raised by 10 for each non-empty line after it. With three lines the first is at 20
    // and the second at 10; an empty middle line takes no room, so both are at 10.
    const Case akCases[] = {
        {{u"Name", nullptr, nullptr}, 0.0f, 0.0f},
        {{u"Name", u"Guild", nullptr}, 10.0f, 0.0f},
        {{u"Name", u"Guild", u"Title"}, 20.0f, 10.0f},
        {{u"Name", u"", u"Title"}, 10.0f, 10.0f},
    };
    for (const Case& c : akCases) {
        NameGeometry kGeometry;
        ASSERT_TRUE(BuildNameGeometry(OverheadGlyphs::Get(), 0.0f, 0.0f, c.lines, kWhite, kGrey, 1.0f, 1.0f, kGeometry));
        EXPECT_FLOAT_EQ(kGeometry.baselines[0], c.first);
        EXPECT_FLOAT_EQ(kGeometry.baselines[1], c.second);
        EXPECT_FLOAT_EQ(kGeometry.baselines[2], 0.0f);
    }
}

TEST_F(OverheadFixture, FiveCharactersMakeTwentyCentredVertices)
{
    const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    const NiRGBA kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    const char16_t* apwLines[3] = {u"Aldar", u"ab", nullptr};
    NameGeometry kGeometry;
    ASSERT_TRUE(BuildNameGeometry(OverheadGlyphs::Get(), 0.0f, 0.0f, apwLines, kWhite, kGrey, 2.0f, 1.0f, kGeometry));
    // Seven glyphs in two lines give 7 x 4 = 28 vertices and 7 x 2 = 14 triangles.
    ASSERT_EQ(kGeometry.positions.size(), 28u);
    EXPECT_EQ(kGeometry.triangles.size(), 3u * 14u);
    // Line 1 is 5 x 8 + 4 = 44 wide at scale 2, centred on x 0.
    EXPECT_FLOAT_EQ(kGeometry.positions[0].x, -44.0f);
    EXPECT_FLOAT_EQ(kGeometry.positions[0].y, 20.0f);
    EXPECT_FLOAT_EQ(kGeometry.positions[1].y, 10.0f);
    // The fifth glyph's right edge is -44 + 5 x 8 x 2 = 36: the 4 extra units count in the width
    // used for centring but put no gaps between the quads.
    EXPECT_FLOAT_EQ(kGeometry.positions[19].x, 36.0f);
    // Line 2 at 0.8 of the scales in the second colour: 17 wide at 1.6.
    EXPECT_FLOAT_EQ(kGeometry.positions[20].x, -17.0f * 1.6f * 0.5f);
    EXPECT_FLOAT_EQ(kGeometry.positions[20].y, 8.0f);
    EXPECT_FLOAT_EQ(kGeometry.colors[20].r, 0.5f);
    // Indices 6 to 11 belong to the second glyph, whose vertices start at 4; its second triangle
    // begins with 5 and 7.
    EXPECT_EQ(kGeometry.triangles[6], 4);
    EXPECT_EQ(kGeometry.triangles[9], 5);
    EXPECT_EQ(kGeometry.triangles[10], 7);
    // With nothing but null and empty lines there is no geometry to build, and the result is
    // false.
    const char16_t* apwNone[3] = {nullptr, u"", nullptr};
    EXPECT_FALSE(BuildNameGeometry(OverheadGlyphs::Get(), 0.0f, 0.0f, apwNone, kWhite, kGrey, 1.0f, 1.0f, kGeometry));
}

TEST_F(OverheadFixture, ColourTablesAndHighlight)
{
    NameTag::SelectColorTable(false);
    const NiRGBA kYellow = NameTag::ColorByIndex(9);
    EXPECT_FLOAT_EQ(kYellow.b, 0.0f);
    EXPECT_FLOAT_EQ(kYellow.a, 1.0f);
    EXPECT_FLOAT_EQ(NameTag::ColorByIndex(14).a, 0.0f);
    // The table is chosen for all tags at once, so it is switched back before the tag below is
    // created.
    NameTag::SelectColorTable(true);

    NameTag kTag;
    kTag.Create("Aldar", nullptr, nullptr, 42, 6, 1.0f, 1.0f, 2.0f);
    ASSERT_TRUE(kTag.IsCreated());
    ASSERT_NE(kTag.GetGeometry(), nullptr);
    EXPECT_EQ(kTag.GetGeometry()->GetModelData()->GetVertexCount(), 20);
    EXPECT_EQ(kTag.GetCallerValue(), 42);
    EXPECT_FLOAT_EQ(kTag.GetColor().g, 0.0f);
    kTag.SetHighlight(true);
    // This pointer is read again after the highlight goes off, so the colours have to be rewritten
    // in the same array.
    const NiRGBA* pkColors = kTag.GetGeometry()->GetModelData()->GetColors();
    for (int i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(pkColors[i].g, 1.0f) << i;
    kTag.SetHighlight(false);
    EXPECT_FLOAT_EQ(pkColors[7].g, 0.0f);

    kTag.SetVisible(false);
    EXPECT_TRUE(kTag.GetBillboard()->GetAppCulled());
    kTag.Reset();
    EXPECT_EQ(kTag.GetRoot(), nullptr);
    // Both setters must accept a tag that has been reset, and neither may bring it back.
    kTag.SetVisible(true);
    kTag.SetColor(NiRGBA{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(kTag.IsCreated());
}

TEST(Announcements, FadeCurve)
{
    // Alpha rises to 1 over the first 0.3, so 0.15 gives 0.15 / 0.3 = 0.5; 2.8 lies on the way
    // down.
    const std::pair<float, float> akCases[] = {{0.0f, 0.0f}, {0.15f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.0f}, {2.8f, 0.5f}};
    for (const auto& [fAt, fAlpha] : akCases)
        EXPECT_NEAR(Announcements::AlphaAt(fAt), fAlpha, 1e-5f) << fAt;
}

TEST(Announcements, QueueDuringSettlingAndWhileShowing)
{
    Announcements kShown(640, 480);
    // Nothing has been drawn yet, so the message waits in the queue until Update takes it.
    kShown.Show(false, "too early");
    EXPECT_EQ(kShown.QueueLength(), 1u);
    kShown.Update(0.016f);
    EXPECT_EQ(kShown.QueueLength(), 0u) << "the next update shows it";
    EXPECT_FALSE(kShown.Current().done);

    Announcements kLater(640, 480);
    // After these draws Show no longer queues: the first message appears at once.
    for (int i = 0; i < 11; ++i)
        kLater.Draw();
    kLater.Show(true, "first");
    EXPECT_TRUE(kLater.IsLargeCurrent());
    EXPECT_EQ(kLater.Current().message, u"first");
    kLater.Update(1.0f);
    kLater.Show(false, "second");
    EXPECT_EQ(kLater.QueueLength(), 1u);
    // The first message has now been up for 1.0 + 1.9 = 2.9 and stays; the next 0.1 brings it to
    // 3.0, where the queued one replaces it.
    kLater.Update(1.9f);
    EXPECT_EQ(kLater.Current().message, u"first");
    kLater.Update(0.1f);
    EXPECT_EQ(kLater.Current().message, u"second");
    EXPECT_FALSE(kLater.IsLargeCurrent());
    // Only Draw adds to this count; the updates leave it at 11.
    EXPECT_EQ(kLater.FramesDrawn(), 11);
}

}  // namespace
