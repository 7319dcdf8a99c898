/*
 * Changes how a figure is drawn by putting alpha, z-buffer and wireframe properties on its root.
 * Each mode takes off the properties it is about to replace, adds new ones if it is being switched
 * on, and the result is then pushed down the tree. The modes other than wireframe share the alpha
 * property, so the one set last wins, and switching any of them off removes the alpha whichever
 * mode added it. A table by figure index also keeps the alpha of mode 2 for later callers.
 */
#include "game/figures/objects/figure_render_mode.h"

#include <array>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_call_watch.h"
#include "game/figures/objects/figure_display.h"

namespace {

// Render modes: 0 see-through, 1 wireframe, 2 darkened, 3 blended by alpha,
// 4 blended and alpha tested, 5 alpha tested only.
enum RenderMode : int {
    kSeeThrough = 0,
    kWireframe = 1,
    kDarkened = 2,
    kAlphaBlended = 3,
    kAlphaBlendedTested = 4,
    kAlphaTested = 5,
};

// Flag words of the alpha property, in its own layout.
constexpr std::uint16_t kSeeThroughAlpha = 0x0061;
constexpr std::uint16_t kDarkenedAlpha = 0x0063;
constexpr std::uint16_t kBlendedAlpha = 0x00ED;
constexpr std::uint16_t kBlendedTestedAlpha = 0x12ED;
// The blended and tested word with its lowest bit cleared: the test stays, the blending goes.
constexpr std::uint16_t kTestedAlpha = 0x12EC;
constexpr std::uint8_t kBlendedTestReference = 16;
constexpr std::uint8_t kTestedReference = 128;

// Counted, so that a property taken off the root by a rebuild is not read
// after it is gone.
std::array<ObjectRef<NiAlphaProperty>, kFigureSlots>& ModeAlphas()
{
    static std::array<ObjectRef<NiAlphaProperty>, kFigureSlots> aspAlphas;
    return aspAlphas;
}

// The root takes a counted reference, so the returned pointer is good only while the root or the
// mode table holds the property.
NiAlphaProperty* AddAlpha(NiNode& kRoot, std::uint16_t usFlags, std::uint8_t ucReference)
{
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetFlags(usFlags);
    pkAlpha->SetTestRef(ucReference);
    kRoot.AddProperty(pkAlpha);
    return pkAlpha;
}

void AddTestOnlyZBuffer(NiNode& kRoot)
{
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferTest(true);
    // Depth is tested but not written: nearer things still cover the figure, while the figure does
    // not block what is drawn behind it later.
    pkZBuffer->SetZBufferWrite(false);
    kRoot.AddProperty(pkZBuffer);
}

// Run before adding, so that switching a mode on twice leaves one property of each kind and not
// two.
void RemoveAlphaAndZBuffer(NiNode& kRoot)
{
    kRoot.TakeProperty(NiProperty::ALPHA);
    kRoot.TakeProperty(NiProperty::ZBUFFER);
}

}  // namespace

void FigureSetRenderMode(int figure, int add, int mode)
{
    WatchFigureCall("FigureSetRenderMode", figure, add, mode);
    FigureRootNode* pkRoot = GetFigureRoot(figure);
    if (!pkRoot)
        return;
    // Any value other than 1 counts as switching off.
    const bool bOn = add == 1;
    // Indexed only after a root was found, so the figure number is that of a living slot.
    ObjectRef<NiAlphaProperty>& rspModeAlpha = ModeAlphas()[static_cast<std::size_t>(figure)];
    switch (mode) {
    case kSeeThrough:
        rspModeAlpha = nullptr;
        RemoveAlphaAndZBuffer(*pkRoot);
        if (bOn) {
            AddAlpha(*pkRoot, kSeeThroughAlpha, 0);
            AddTestOnlyZBuffer(*pkRoot);
        }
        break;
    case kWireframe:
        pkRoot->TakeProperty(NiProperty::WIREFRAME);
        if (bOn) {
            auto* pkWireframe = new NiWireframeProperty;
            pkWireframe->SetSwitch(true);
            pkRoot->AddProperty(pkWireframe);
        }
        break;
    case kDarkened:
        rspModeAlpha = nullptr;
        RemoveAlphaAndZBuffer(*pkRoot);
        if (bOn) {
            // The only mode whose alpha is stored, which is how FigureGetRenderModeAlpha can
            // return it.
            rspModeAlpha = AddAlpha(*pkRoot, kDarkenedAlpha, 0);
            AddTestOnlyZBuffer(*pkRoot);
        }
        break;
    case kAlphaBlended:
        RemoveAlphaAndZBuffer(*pkRoot);
        if (bOn) {
            AddAlpha(*pkRoot, kBlendedAlpha, 0);
            AddTestOnlyZBuffer(*pkRoot);
        }
        break;
    case kAlphaBlendedTested:
        // Modes 4 and 5 add no z-buffer property and leave the root's own as it is.
        pkRoot->TakeProperty(NiProperty::ALPHA);
        if (bOn)
            AddAlpha(*pkRoot, kBlendedTestedAlpha, kBlendedTestReference);
        break;
    case kAlphaTested:
        pkRoot->TakeProperty(NiProperty::ALPHA);
        if (bOn)
            AddAlpha(*pkRoot, kTestedAlpha, kTestedReference);
        break;
    // An unknown mode has changed nothing, so the refresh is skipped.
    default:
        return;
    }
    pkRoot->RefreshPropertyState();
}

NiAlphaProperty* FigureGetRenderModeAlpha(int figure)
{
    if (!GetFigureRoot(figure))
        return nullptr;
    return ModeAlphas()[static_cast<std::size_t>(figure)].Get();
}

void FigureForgetRenderMode(int figure)
{
    // Checks the range itself and does not ask for the root, so it works whether or not the root
    // still exists.
    if (figure >= 1 && figure < kFigureSlots)
        ModeAlphas()[static_cast<std::size_t>(figure)] = nullptr;
}
