/*
 * Checks which layers of a back-to-front stack a ScreenOcclusion reports as hidden once later
 * layers cover them opaquely. Each test describes a stack as StackedLayer values, and the helper
 * Decide replays it as one frame: reset, note each layer's rectangles in draw order, decide, then
 * read the result back as a string. The ScreenOcclusion belongs to the caller, so a test can run
 * several frames through one object and see whether anything of an earlier frame leaks into a
 * later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/draw/screen_occlusion.h"
#include "ui/framework/draw/screen_quad_cover.h"

namespace {

// Takes left, top, right, bottom, while UIFloatRect is filled as top, left, bottom, right.
// Rect(100, 99.5f, 480, 520) becomes {99.5, 100, 520, 480}.
UIFloatRect Rect(float fLeft, float fTop, float fRight, float fBottom) { return {fTop, fLeft, fBottom, fRight}; }

// One layer as it reports itself: what it may touch, what it covers opaquely.
struct StackedLayer {
    // The whole list has to be covered for the layer to be hidden. A layer with an empty list is
    // expected to be drawn.
    std::vector<UIFloatRect> bounds;
    std::vector<UIFloatRect> opaque;
    // Set for a layer that may reach beyond its bounds. It is then expected to stay drawn even
    // under a full cover, yet its own opaque rectangles still hide what lies behind.
    bool unbounded = false;
};

// A window frame drawn opaque over its whole rectangle.
StackedLayer Opaque(UIFloatRect kRect) { return {{kRect}, {kRect}, false}; }
// A window that covers nothing opaquely (faded, or a see-through skin).
StackedLayer SeeThrough(UIFloatRect kRect) { return {{kRect}, {}, false}; }

// The opaque frame drawn as nine pieces: corners, edges and middle.
StackedLayer NinePieces(float l, float t, float r, float b)
{
    StackedLayer kLayer{{Rect(l, t, r, b)}, {}, false};
    // Four cut lines make three columns. For l = 100 and r = 480 they are 100, 104, 476 and 480,
    // so neighbours share an edge and leave no gap. A side shorter than 8 would turn the middle
    // piece inside out.
    const float xs[] = {l, l + 4, r - 4, r};
    const float ys[] = {t, t + 4, b - 4, b};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            kLayer.opaque.push_back(Rect(xs[col], ys[row], xs[col + 1], ys[row + 1]));
    return kLayer;
}

struct StackCase {
    const char* name;
    std::vector<StackedLayer> layers;  // in draw order, back first
    std::string drawn;                 // per layer: 'd' drawn, '-' hidden
};

// Each layer draws one set of quads, measured by the frame's cover.
std::string Decide(ScreenOcclusion& kOcclusion, const std::vector<StackedLayer>& kLayers)
{
    // The cover is new on each call, so only kOcclusion can carry state from one frame to the
    // next.
    ScreenQuadCover kCover;
    kCover.Reset();
    kOcclusion.Reset();
    for (const StackedLayer& kLayer : kLayers) {
        kOcclusion.BeginLayer();
        // BeginLayer comes first because the count then includes this layer, making count - 1 its
        // zero-based index. The bounds and opaque quads noted next carry no index of their own.
        kCover.NoteDraw(kOcclusion.GetLayerCount() - 1);
        for (const UIFloatRect& kRect : kLayer.bounds)
            kCover.NoteBounds(kRect);
        // Quad numbers start again at 0 in each layer, so the nine-piece frame uses 0 to 8.
        int iQuad = 0;
        for (const UIFloatRect& kRect : kLayer.opaque)
            kCover.NoteOpaque(kRect, iQuad++);
        // NoteUnbounded names no layer, so it has to come before the next BeginLayer.
        if (kLayer.unbounded)
            kOcclusion.NoteUnbounded();
    }
    // Decided only after the last layer is noted, since what hides a layer is drawn after it.
    kOcclusion.Decide(kCover);
    std::string kDrawn;
    for (int i = 0; i < kOcclusion.GetLayerCount(); ++i)
        kDrawn += kOcclusion.IsHidden(i) ? '-' : 'd';
    return kDrawn;
}

}  // namespace

// Stacks of windows and which of them are drawn.
TEST(ScreenOcclusion, StackedWindowsTable)
{
    const UIFloatRect kWindow = Rect(100, 100, 480, 520);
    // In the overhanging text case the text ends at x = 490 and the front window at 480, so the
    // back layer stays drawn. In the last case the middle window reaches 600 and the front one
    // only 480, so the middle is drawn and hides the equal one behind it.
    const std::vector<StackCase> kCases = {
        {"a lone window", {Opaque(kWindow)}, "d"},
        {"the same window twice", {Opaque(kWindow), Opaque(kWindow)}, "-d"},
        {"three deep", {Opaque(kWindow), Opaque(kWindow), Opaque(kWindow)}, "--d"},
        {"a smaller one behind", {Opaque(Rect(200, 200, 300, 300)), Opaque(kWindow)}, "-d"},
        {"a smaller one in front", {Opaque(kWindow), Opaque(Rect(200, 200, 300, 300))}, "dd"},
        {"see-through in front", {Opaque(kWindow), SeeThrough(kWindow)}, "dd"},
        {"a pixel out at the right", {Opaque(Rect(100, 100, 481, 520)), Opaque(kWindow)}, "dd"},
        {"half a pixel out at the top", {Opaque(Rect(100, 99.5f, 480, 520)), Opaque(kWindow)}, "dd"},
        {"covered by two side by side",
         {Opaque(Rect(100, 100, 300, 300)), Opaque(Rect(100, 100, 200, 300)), Opaque(Rect(200, 100, 300, 300))},
         "-dd"},
        {"two side by side with a gap",
         {Opaque(Rect(100, 100, 300, 300)), Opaque(Rect(100, 100, 199, 300)), Opaque(Rect(200, 100, 300, 300))},
         "ddd"},
        {"a frame in nine pieces", {Opaque(kWindow), NinePieces(100, 100, 480, 520)}, "-d"},
        {"text overhanging the frame behind",
         {StackedLayer{{kWindow, Rect(470, 300, 490, 312)}, {kWindow}, false}, Opaque(kWindow)},
         "dd"},
        {"a scene of unknown extent behind",
         {StackedLayer{{kWindow}, {kWindow}, true}, Opaque(kWindow)},
         "dd"},
        {"a scene of unknown extent over an opaque frame in front",
         {Opaque(kWindow), StackedLayer{{kWindow}, {kWindow}, true}},
         "-d"},
        {"a layer that drew nothing", {StackedLayer{}, Opaque(kWindow)}, "dd"},
        {"a hidden window hides nothing more",
         {Opaque(Rect(100, 100, 600, 520)), Opaque(Rect(100, 100, 600, 520)), Opaque(kWindow)},
         "-dd"},
    };
    // Shared by all the cases, so each one also runs on whatever the case before it left behind.
    ScreenOcclusion kOcclusion;
    for (const StackCase& kCase : kCases)
        EXPECT_EQ(Decide(kOcclusion, kCase.layers), kCase.drawn) << kCase.name;
}

// A frame's layers are its own: the last frame's occluders hide nothing.
TEST(ScreenOcclusion, ResetForgetsTheLastFrame)
{
    const UIFloatRect kWindow = Rect(0, 0, 50, 50);
    ScreenOcclusion kOcclusion;
    EXPECT_EQ(Decide(kOcclusion, {Opaque(kWindow), Opaque(kWindow)}), "-d");
    EXPECT_EQ(Decide(kOcclusion, {Opaque(kWindow)}), "d");
    // Index 1 was a layer of the first frame but not of the second. An index outside the current
    // layers, negative ones included, reads as not hidden.
    EXPECT_FALSE(kOcclusion.IsHidden(1));
    EXPECT_FALSE(kOcclusion.IsHidden(-1));
}

// A frame decided after another with the same layers but for one change
// decides as a fresh decision of it does.
TEST(ScreenOcclusion, ChangesSinceTheLastFrameAreDecidedAnew)
{
    const UIFloatRect kWindow = Rect(100, 100, 480, 520);
    const UIFloatRect kWide = Rect(100, 100, 600, 520);
    struct ChangeCase {
        const char* name;
        std::vector<StackedLayer> before;
        std::vector<StackedLayer> after;
        std::string drawn;
    };
    // Some changes flip several layers at once. In the last case the front window first hides the
    // middle one at 600 to 900, giving "d-d". Once moved to 100 to 480 it hides the back one
    // instead, giving "-dd". The small window's move is the opposite check, as the result stays
    // "-dd".
    const std::vector<ChangeCase> kCases = {
        {"the front window moves away", {Opaque(kWindow), Opaque(kWindow)},
         {Opaque(kWindow), Opaque(Rect(500, 100, 880, 520))}, "dd"},
        {"the front window fades", {Opaque(kWindow), Opaque(kWindow)}, {Opaque(kWindow), SeeThrough(kWindow)}, "dd"},
        {"text behind grows past the front", {Opaque(kWindow), Opaque(kWindow)},
         {StackedLayer{{kWindow, Rect(470, 300, 490, 312)}, {kWindow}, false}, Opaque(kWindow)}, "dd"},
        {"the back window moves under the front", {Opaque(Rect(500, 100, 880, 520)), Opaque(kWindow)},
         {Opaque(Rect(200, 200, 300, 300)), Opaque(kWindow)}, "-d"},
        {"the front window grows over a hidden one", {Opaque(kWide), Opaque(kWide), Opaque(kWindow)},
         {Opaque(kWide), Opaque(kWide), Opaque(kWide)}, "--d"},
        {"the middle window fades", {Opaque(kWindow), Opaque(kWindow), Opaque(Rect(100, 100, 300, 520))},
         {Opaque(kWindow), SeeThrough(kWindow), Opaque(Rect(100, 100, 300, 520))}, "ddd"},
        {"the frame behind turns unbounded", {Opaque(kWindow), Opaque(kWindow)},
         {StackedLayer{{kWindow}, {kWindow}, true}, Opaque(kWindow)}, "dd"},
        {"a layer more", {Opaque(kWindow), Opaque(kWindow)}, {Opaque(kWindow), Opaque(kWindow), Opaque(kWindow)},
         "--d"},
        {"a small window away from the others moves",
         {Opaque(kWindow), Opaque(kWindow), Opaque(Rect(600, 600, 650, 650))},
         {Opaque(kWindow), Opaque(kWindow), Opaque(Rect(700, 600, 750, 650))}, "-dd"},
        {"a gap opens between the two halves over the back window",
         {Opaque(kWindow), Opaque(Rect(100, 100, 300, 520)), Opaque(Rect(300, 100, 480, 520))},
         {Opaque(kWindow), Opaque(Rect(100, 100, 300, 520)), Opaque(Rect(310, 100, 480, 520))}, "ddd"},
        {"a window far in front moves onto the back one over a window beside it",
         {Opaque(kWindow), Opaque(Rect(600, 100, 900, 520)), Opaque(Rect(600, 100, 900, 520))},
         {Opaque(kWindow), Opaque(Rect(600, 100, 900, 520)), Opaque(kWindow)}, "-dd"},
    };
    for (const ChangeCase& kCase : kCases) {
        // A new object for each case keeps the "before" frame as its only history.
        ScreenOcclusion kOcclusion;
        // Run only for the state it leaves, so the result is dropped.
        Decide(kOcclusion, kCase.before);
        EXPECT_EQ(Decide(kOcclusion, kCase.after), kCase.drawn) << kCase.name;
        // The same frame without history. If only the check above fails, the fault lies in what
        // was carried over; if both fail, in the decision itself or the expected string.
        ScreenOcclusion kFresh;
        EXPECT_EQ(Decide(kFresh, kCase.after), kCase.drawn) << kCase.name << ", decided fresh";
    }
}
