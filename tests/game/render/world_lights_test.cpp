/*
 * Checks the world's lights, fog, shader constants, per-frame upkeep, visibility and idle sleep
 * through the state they share. The fixture starts a renderer and hangs a terrain world into the
 * scene; tests then create the lights, set them in percent and read the light objects, the
 * constants or the registers. Values travel in steps: SetWorldLights or SetSceneFog changes the
 * objects, UpdateShaderLightConstants or a world frame copies them into constants, and
 * UploadLightConstant writes those to a register. A test that skips a step reads old values.
 */
#include <gtest/gtest.h>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/lights/idle_sleep.h"
#include "game/render/lights/on_screen.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lights/world_clear.h"
#include "game/render/lights/world_lights.h"
#include "game/render/setup/light_constants.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/render/textures/archive_cache.h"
#include "game/state/settings/client_sleep_mode.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/update/world_frame.h"
#include "tests/game/render/render_fixture.h"

namespace {

class WorldLightsTest : public RenderSetupTest {
protected:
    void SetUp() override {
        RenderSetupTest::SetUp();
        // The device must be chosen before Start, which creates the renderer on it.
        UseDevice(CapsShaderModel2());
        ASSERT_EQ(Start(640, 480), 1);
        // These are the four roots that the lights of a terrain world affect. The world root alone
        // is attached to the scene here.
        gspWorld = new NiNode;
        gspObjects = new NiNode;
        gspRivers = new NiNode;
        gspBrush = new NiNode;
        Rendering().scene->AddChild(gspWorld);
        // Set before any test creates lights, since the kind of world decides which roots they
        // affect.
        WorldKind() = kTerrainWorld;
    }
    void TearDown() override {
        // Clears the world first, while the renderer is still running, then drops the globals so
        // that the next test starts without roots.
        WldClearWorld();
        gspWorld = gspObjects = gspRivers = gspBrush = nullptr;
        RenderSetupTest::TearDown();
    }
};

TEST_F(WorldLightsTest, SunAndAmbientSwitchAndDimByPercent) {
    CreateWorldLights();
    WorldLights& lights = GetWorldLights();
    // A new sun is off until it gets an intensity above zero.
    EXPECT_FALSE(lights.sun->GetSwitch());
    EXPECT_EQ(lights.sun->GetAffectedNodeCount(), 4u);
    EXPECT_EQ(lights.sunNode->GetParent(), gspWorld.Get());
    SetWorldLights(kSunLight, 50, 0, 0);
    EXPECT_TRUE(lights.sun->GetSwitch());
    // Percent becomes a dimmer, 50 to 0.5. The colour itself keeps its green 0.9 and blue 0.8, so
    // brightness and tint stay separate.
    EXPECT_FLOAT_EQ(lights.sun->GetDimmer(), 0.5f);
    EXPECT_FLOAT_EQ(lights.sun->GetDiffuseColor().g, 0.9f);
    EXPECT_FLOAT_EQ(lights.sun->GetDiffuseColor().b, 0.8f);
    SetWorldLights(kSunLight, 0, 0, 0);
    EXPECT_FALSE(lights.sun->GetSwitch());
    SetWorldLights(kOutdoorAmbientLight, 20, 0, 0);
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.2f);
    SetWorldLights(kNoLight, 50, 0, 0);  // nothing happens
}

TEST_F(WorldLightsTest, DungeonLightsAffectNoWorldRoot) {
    // Overrides the fixture's terrain world, and has to come before the lights are created.
    WorldKind() = kDungeonWorld;
    CreateWorldLights();
    EXPECT_EQ(GetWorldLights().sun->GetAffectedNodeCount(), 0u);
    EXPECT_EQ(GetWorldLights().outdoorAmbient->GetAffectedNodeCount(), 0u);
    // The carried lights still light nodes in a dungeon, three for one and one for the other.
    EXPECT_EQ(GetWorldLights().carriedA->GetAffectedNodeCount(), 3u);
    EXPECT_EQ(GetWorldLights().carriedB->GetAffectedNodeCount(), 1u);
}

TEST_F(WorldLightsTest, CarriedLightTakesIntensityAndAttenuationAndGoesOffWithoutFigure) {
    CreateWorldLights();
    WorldLights& lights = GetWorldLights();
    // Intensity 200 gives dimmers of 2.0 and 0.5, so the second light runs at a quarter of the
    // first. The 6 becomes a linear factor of 6 / 1000 on both.
    SetWorldLights(kCarriedLight, 200, 6, 1);
    EXPECT_TRUE(lights.carriedA->GetSwitch());
    EXPECT_FLOAT_EQ(lights.carriedA->GetDimmer(), 2.0f);
    EXPECT_FLOAT_EQ(lights.carriedB->GetDimmer(), 0.5f);
    EXPECT_FLOAT_EQ(lights.carriedA->GetLinearAttenuation(), 0.006f);
    EXPECT_FLOAT_EQ(lights.carriedB->GetLinearAttenuation(), 0.006f);
    // 147456 is 384 squared, so the quadratic term reaches 1 at a distance of 384.
    EXPECT_FLOAT_EQ(lights.carriedA->GetQuadraticAttenuation(), 1.0f / 147456.0f);
    ObjectRef<NiNode> model = new NiNode;
    model->AddChild(lights.carriedNode);  // as if the figure's model carried it
    // Intensity 0 also takes the light node off whatever carries it, so no parent may remain.
    SetWorldLights(kCarriedLight, 0, 0, 0);
    EXPECT_FALSE(lights.carriedA->GetSwitch());
    EXPECT_FALSE(lights.carriedB->GetSwitch());
    EXPECT_EQ(lights.carriedNode->GetParent(), nullptr);
}

TEST_F(WorldLightsTest, FogDepthSwitchesFogAndSetsTheFogConstants) {
    // Depth 0 turns fog off but still sets the far distance.
    SetSceneFog(0.0f, 8000.0f);
    UpdatePrimaryCamera();  // the camera takes the clip distances at its next pose
    EXPECT_FALSE(Rendering().fogProperty->GetFog());
    EXPECT_FLOAT_EQ(Rendering().camera->GetViewFrustum().m_fFar, 8000.0f);
    EXPECT_FLOAT_EQ(Rendering().camera->GetViewFrustum().m_fNear, 10.0f);
    SetSceneFog(25.0f, 8000.0f);
    EXPECT_TRUE(Rendering().fogProperty->GetFog());
    // The depth is given in percent and stored as a fraction.
    EXPECT_FLOAT_EQ(Rendering().fogProperty->GetDepth(), 0.25f);
    // A negative depth means no change to the fog, so the earlier 0.25 must survive while the far
    // distance moves.
    SetSceneFog(-1.0f, 9000.0f);  // only the cameras change
    UpdatePrimaryCamera();
    EXPECT_FLOAT_EQ(Rendering().fogProperty->GetDepth(), 0.25f);
    EXPECT_FLOAT_EQ(Rendering().camera->GetViewFrustum().m_fFar, 9000.0f);
    SetFogColor(0.5f, 0.25f, 1.0f);
    UpdateShaderLightConstants();
    float fog[4];
    GetLightConstant4(LIGHT_FOG_VALUES, fog);
    // The range is 8990, so a depth of 0.25 starts the fog at 9000 - 2247.5 = 6752.5. The
    // constants hold that start, the far distance, the length 2247.5 and the depth divided by the
    // range.
    const float range = 9000.0f - 10.0f;
    EXPECT_FLOAT_EQ(fog[0], 9000.0f - 0.25f * range);
    EXPECT_FLOAT_EQ(fog[1], 9000.0f);
    EXPECT_FLOAT_EQ(fog[2], 0.25f * range);
    EXPECT_FLOAT_EQ(fog[3], 0.25f / range);
    SetSceneFog(100.0f, 9000.0f);
    UpdateShaderLightConstants();
    GetLightConstant4(LIGHT_FOG_VALUES, fog);
    EXPECT_FLOAT_EQ(fog[0], 10.0f);  // full depth starts at the near distance
    float color[3];
    GetLightConstant3(LIGHT_FOG_COLOUR, color);
    EXPECT_FLOAT_EQ(color[1], 0.25f);
}

// The game shaders (trees, figures) light with the constants of the frame:
// each world frame takes them from the lights as the sky left them.
TEST_F(WorldLightsTest, EveryWorldFrameTakesTheShaderConstantsFromTheLights) {
    CreateWorldLights();
    // Several values in a row show that a frame takes the lights anew: constants kept from the
    // first frame would fail at 20.
    for (const int percent : {50, 20, 5}) {
        SetWorldLights(kSunLight, percent, 0, 0);
        SetWorldLights(kOutdoorAmbientLight, percent, 0, 0);
        WldWorldFrameUpdate();
        float sun[4];
        float ambient[4];
        GetLightConstant4(LIGHT_SUN_COLOUR, sun);
        GetLightConstant4(LIGHT_AMBIENT, ambient);
        // Green of the sun is 0.9, so 50 percent gives 0.45; the ambient light is white and gives
        // 0.5.
        EXPECT_FLOAT_EQ(sun[1], 0.9f * percent * 0.01f) << percent;
        EXPECT_FLOAT_EQ(ambient[0], percent * 0.01f) << percent;
    }
}

// An archive nobody reads is closed after its idle minute of world frames.
TEST_F(WorldLightsTest, WorldFramesAgeTheArchiveCache) {
    // Other tests may have left archives open, and the counts below assume an empty cache.
    CloseAllArchives();
    OpenCachedArchive(kArchiveOwnBuffer, kArchiveExpires, "unread.mpk");
    ASSERT_EQ(CachedArchiveCount(), 1);
    // Two frames of 31 seconds: after the first the archive has idled for 31 and stays, after the
    // second for 62, which is past the minute.
    WorldFrame().frameInterval = 310000;  // 31 seconds
    WldWorldFrameUpdate();
    EXPECT_EQ(CachedArchiveCount(), 1);
    WldWorldFrameUpdate();
    // Put back before the check, as the frame data is shared with later tests.
    WorldFrame().frameInterval = 0;
    EXPECT_EQ(CachedArchiveCount(), 0);
}

// After a zone entry the player's figure is shown again three frames on,
// once.
TEST_F(WorldLightsTest, TheFourthFrameAfterAZoneEntryRefreshesThePlayersFigure) {
    // Static so that the hook's lambda can count without a capture; the reset below covers
    // repeated runs in one process.
    static int refreshes;
    refreshes = 0;
    WorldSessionHooks hooks;
    hooks.refreshPlayerFigure = [] { ++refreshes; };
    SetWorldSessionHooks(hooks);
    // Marks the zone entry from which the frames are counted.
    WorldFrame().firstFrame = true;
    for (int frame = 1; frame <= 3; ++frame) {
        WldWorldFrameUpdate();
        EXPECT_EQ(refreshes, 0) << frame;
    }
    WldWorldFrameUpdate();
    EXPECT_EQ(refreshes, 1);
    // Five more frames show that the refresh does not repeat.
    for (int frame = 0; frame < 5; ++frame) WldWorldFrameUpdate();
    EXPECT_EQ(refreshes, 1);
    // The hooks are global, so an empty set replaces the counting one.
    SetWorldSessionHooks(WorldSessionHooks{});
}

TEST_F(WorldLightsTest, AmbientConstantUploadsToTheVertexTable) {
    CreateWorldLights();
    SetWorldLights(kOutdoorAmbientLight, 50, 0, 0);
    UpdateShaderLightConstants();
    UploadLightConstant(LIGHT_AMBIENT, 20, Rendering().renderer);
    const auto* table = Rendering().renderer->GetRenderState()->GetShaderConstantCache();
    const auto* registers =
        static_cast<const float*>(table->GetRegisters(NiDX9ShaderConstantCache::VERTEX_FLOAT, 20));
    EXPECT_FLOAT_EQ(registers[0], 0.5f);
    EXPECT_FLOAT_EQ(registers[3], 1.0f);
    UploadLightConstant(7, 21, Rendering().renderer);  // no such vector: nothing written
    // The upper bound is one past the last register written: 21 after writing register 20. Had the
    // unknown vector been written to register 21, it would read 22.
    EXPECT_EQ(table->GetDirtyHigh(NiDX9ShaderConstantCache::VERTEX_FLOAT), 21u);
}

TEST_F(WorldLightsTest, ClearingTheWorldLeavesNoLightAndAFreshSorter) {
    CreateWorldLights();
    BrenmorAccumulator* before = Rendering().accumulator;
    // A reference of its own keeps the root alive after the clearing drops the global one, so its
    // children and effects can still be counted.
    const ObjectRef<NiNode> world = gspWorld;
    WldClearWorld();
    EXPECT_FALSE(GetWorldLights().sun);
    EXPECT_FALSE(GetWorldLights().carriedNode);
    EXPECT_EQ(world->GetChildCount(), 0u);
    EXPECT_EQ(world->GetEffectCount(), 0u);
    // The terrain world's roots are released with it.
    EXPECT_FALSE(gspWorld);
    EXPECT_EQ(world->GetParent(), nullptr);
    EXPECT_NE(Rendering().accumulator.Get(), before);
    // The renderer must hold the same new sorter as the rendering state, or it would go on sorting
    // with the old one.
    EXPECT_EQ(Rendering().renderer->GetAccumulator(), Rendering().accumulator.Get());
    EXPECT_EQ(WorldKind(), kNoWorld);
}

TEST_F(WorldLightsTest, BoundsInFrontAndOverlappingTheScreenAreOnScreen) {
    Rendering().camera->SetTranslation(0.0f, 0.0f, 0.0f);
    // The world direction used below is valid only after this update.
    Rendering().camera->RunUpdate(0.0f, false);
    const NiVec3 ahead = Rendering().camera->GetWorldDirection() * 100.0f;
    EXPECT_EQ(IsBoundOnScreen(ahead.x, ahead.y, ahead.z, 5.0f, 0), 1);
    const NiVec3 behind = Rendering().camera->GetWorldDirection() * -100.0f;
    EXPECT_EQ(IsBoundOnScreen(behind.x, behind.y, behind.z, 5.0f, 0), 0);
    // As far ahead as the first bound but 10000 to the right, so it fails at the side of the view
    // and not for lying behind.
    const NiVec3 aside = ahead + Rendering().camera->GetWorldRightVector() * 10000.0f;
    EXPECT_EQ(IsBoundOnScreen(aside.x, aside.y, aside.z, 5.0f, 0), 0);
}

// Needs no renderer: the hooks report a client that is both minimised and inactive, and the sleep
// mode decides what that means.
TEST(IdleSleep, NeverSleepsWithTheOptionNeverAndSleepsWhenMinimised) {
    RenderHooks hooks;
    hooks.clientMinimised = [] { return true; };
    hooks.clientActive = [] { return false; };
    SetRenderHooks(hooks);
    gClientSleepMode = kSleepNever;
    EXPECT_FALSE(ClientSleepIfIdle());
    gClientSleepMode = kSleepWhenMinimised;
    EXPECT_TRUE(ClientSleepIfIdle());
    // Now inactive but not minimised, which separates the two sleeping modes.
    hooks.clientMinimised = [] { return false; };
    SetRenderHooks(hooks);
    EXPECT_FALSE(ClientSleepIfIdle());  // inactive but only minimising sleeps
    gClientSleepMode = kSleepInBackground;
    EXPECT_TRUE(ClientSleepIfIdle());
    // Hooks and sleep mode are global, so both are put back for the tests that follow.
    SetRenderHooks({});
    gClientSleepMode = kSleepWhenMinimised;
}

}  // namespace
