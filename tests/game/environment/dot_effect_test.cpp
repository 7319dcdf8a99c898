// Underwater dots: births by chance and limits, the colour over a dot's
// life (also where its spans are empty), the kill radii, and dots that stay
// in place while the root moves; the surface-height modifier that puts
// new particles on the water.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/controller/ni_particle_system_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "game/environment/weather/dot_effect.h"
#include "game/environment/weather/surface_height_modifier.h"
#include "game/environment/weather/underwater_dots.h"
#include "game/render/setup/render_setup.h"
#include "tests/support/settings_folder.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Owns the chain from settings text to effect. The stream is declared before the reader that is
// built on it, and the text is copied in before DotEffect is made from the reader. Destruction
// runs in reverse, so the effect goes first.
struct Dots {
    explicit Dots(const std::string& keys) : reader(stream) {
        const std::string text = "[particle_settings]\n" + keys;
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
        effect = std::make_unique<DotEffect>(&reader);
    }
    MemoryStream stream;
    IniReader reader;
    std::unique_ptr<DotEffect> effect;
};

// Settings shared by the tests, without a spawn chance, so each test adds its own. The text ends
// in a newline so that further keys can be appended directly.
const char* const kBase = "max_dots=20\nlifetime=5\nouter_radius=10\nbirth_color=255,0,0,255\n"
                          "mature_color=0,255,0,255\ndeath_color=0,0,255,0\nmature_factor=0.5\n";

TEST(DotEffect, BirthsByChanceAndLimits) {
    struct Case {
        const char* name;
        std::string keys;
        int livingAfterOne;
        int livingAfterMany;
    };
    // A limit can be passed by the round of births that reaches it. With 3 per update a round
    // yields 4 dots. With 10 ever, the total goes 4, 8, 12: at 8 another round may still start,
    // and it is not cut short at 10. Without a limit per update the 20 places fill in one round.
    const Case cases[] = {
        {"chance 0", "spawn_chance=0\n", 0, 0},
        {"chance 100", "spawn_chance=100\n", 20, 20},
        {"per update", "spawn_chance=100\nmax_spawns_per_update=3\n", 4, 20},
        {"ever", "spawn_chance=100\nmax_spawns_per_update=3\nmax_spawns_ever=10\n", 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dots d(kBase + c.keys);
        d.effect->Update(1.0f);
        d.effect->Update(1.1f);
        EXPECT_EQ(d.effect->LivingDots(), c.livingAfterOne);
        // The last update is at 2.9 s, well inside the 5 s lifetime, so no dot dies and the count
        // shows births alone.
        for (int i = 2; i < 20; ++i) d.effect->Update(1.0f + 0.1f * static_cast<float>(i));
        EXPECT_EQ(d.effect->LivingDots(), c.livingAfterMany);
    }
    // Once the limit is passed nothing more is born, also after the dots die.
    Dots d(std::string(kBase) + "spawn_chance=100\nmax_spawns_ever=10\n");
    d.effect->Update(1.0f);
    d.effect->Update(1.1f);
    // One round filled the 20 places at once, although the limit ever is 10.
    EXPECT_EQ(d.effect->BirthsSoFar(), 20);
    // By 10 s the dots born around 1 s have outlived their 5 s. The second update would refill the
    // free places if the limit did not hold.
    d.effect->Update(10.0f);
    d.effect->Update(10.1f);
    EXPECT_EQ(d.effect->LivingDots(), 0);
}

TEST(DotEffect, ColourOverTheLife) {
    DotSettings s;
    s.birthColour = {1, 0, 0, 1};
    s.matureColour = {0, 1, 0, 1};
    s.deathColour = {0, 0, 1, 0};
    struct Case {
        float matureFactor;
        float age;
        NiRGBA colour;
    };
    // The life is 4 s, so a factor of 0.5 puts maturity at 2 s. Age 1 is halfway from birth to
    // mature colour, {0.5, 0.5, 0, 1}; age 3 is halfway from mature to death colour, {0, 0.5, 0.5,
    // 0.5}. With factor 0 the second span covers the whole life, so its halfway point is age 2.
    // With factor 1, age 4 still gives the mature colour and anything later the death colour.
    const Case cases[] = {
        {0.5f, 0.0f, {1, 0, 0, 1}},   {0.5f, 1.0f, {0.5f, 0.5f, 0, 1}}, {0.5f, 2.0f, {0, 1, 0, 1}},
        {0.5f, 3.0f, {0, 0.5f, 0.5f, 0.5f}},
        // No time to mature: from the mature colour straight on, also at age 0.
        {0.0f, 0.0f, {0, 1, 0, 1}}, {0.0f, 2.0f, {0, 0.5f, 0.5f, 0.5f}},
        // Maturity at the end of life: the second span is empty.
        {1.0f, 4.0f, {0, 1, 0, 1}}, {1.0f, 4.5f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        s.matureFactor = c.matureFactor;
        const NiRGBA out = DotColourAt(s, c.age, 4.0f);
        SCOPED_TRACE(testing::Message() << c.matureFactor << " at " << c.age);
        // An empty span has length 0, and dividing by it could give 0 / 0, which is not a number.
        EXPECT_FALSE(std::isnan(out.r) || std::isnan(out.a));
        EXPECT_NEAR(out.r, c.colour.r, 1e-5);
        EXPECT_NEAR(out.g, c.colour.g, 1e-5);
        EXPECT_NEAR(out.b, c.colour.b, 1e-5);
        EXPECT_NEAR(out.a, c.colour.a, 1e-5);
    }
}

TEST(DotEffect, KillRadiiAndAStillWorldWhileTheRootMoves) {
    Dots far(std::string(kBase) + "spawn_chance=100\nvelocity=1000\nouter_kill_radius=50\n");
    far.effect->Update(1.0f);
    far.effect->Update(1.1f);
    far.effect->Update(1.2f);  // 100 units out at least for most directions
    const NiGeometryData& data = *far.effect->Geometry()->GetModelData();
    for (std::uint16_t i = 0; i < data.GetVertexCount(); ++i) {
        // 2500 is the kill radius of 50 squared. A velocity of 1000 over the 0.1 s between updates
        // carries a dot 100 units. A killed dot keeps its vertex and is hidden by an alpha of 0.
        if (data.GetVertices()[i].SqrLength() > 2500.0f) {
            EXPECT_EQ(data.GetColors()[i].a, 0.0f) << i;
        }
    }

    Dots still(std::string(kBase) + "spawn_chance=100\n");
    still.effect->Update(1.0f);
    still.effect->Update(1.1f);
    still.effect->Update(1.2f);
    // Taken as a copy, because the next update rewrites the vertex array.
    const NiVec3 before = still.effect->Geometry()->GetModelData()->GetVertices()[0];
    still.effect->Root()->m_localTranslate = {100.0f, 0.0f, 0.0f};
    still.effect->Update(1.3f);
    const NiVec3 after = still.effect->Geometry()->GetModelData()->GetVertices()[0];
    // Vertices are relative to the root. When the root moves by +100 in x, the dot's own x must
    // drop by 100 for it to stay where it was in the world.
    EXPECT_NEAR(after.x, before.x - 100.0f, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST(DotEffect, WithoutTheSectionNothingIsBuilt) {
    MemoryStream stream;
    const std::string text = "[other]\nmax_dots=10\n";
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    IniReader reader(stream);
    DotEffect effect(&reader);
    EXPECT_EQ(effect.Geometry(), nullptr);
    // Updating has to work without geometry as well, and must give no dots.
    effect.Update(1.0f);
    effect.Update(2.0f);
    EXPECT_EQ(effect.LivingDots(), 0);
}

}  // namespace

namespace {

// The world's two effects from the installation's files: hidden above water,
// shown and running under it, following the camera and the player.
TEST(UnderwaterDots, ShownUnderWaterAtTheCameraAndThePlayer) {
    SettingsFolder folder;
    // Both files have to be in place before UnderwaterDotsLoad, which builds the effects from
    // them.
    folder.WriteInstallFile("data/flotsam.dat", std::string("[particle_settings]\n") + kBase + "spawn_chance=100\n");
    folder.WriteInstallFile("data/splash.dat", std::string("[particle_settings]\n") + kBase + "spawn_chance=100\n");
    // The scene is shared by the whole program. The test puts in an empty node, so the two
    // children counted below come from the load, and sets it back to null at the end.
    Rendering().scene = new NiNode;
    UnderwaterDotsLoad();
    ASSERT_EQ(Rendering().scene->GetChildCount(), 2u);
    auto* flotsam = NiDynamicCast<NiNode>(Rendering().scene->GetChildAt(0));
    auto* splash = NiDynamicCast<NiNode>(Rendering().scene->GetChildAt(1));
    ASSERT_NE(flotsam, nullptr);
    EXPECT_TRUE(flotsam->GetAppCulled());
    const NiVec3 camera(10.0f, 20.0f, 30.0f);
    const NiVec3 player(1.0f, 2.0f, 3.0f);
    UnderwaterDotsUpdate(true, camera, player, 1.0f);
    EXPECT_FALSE(flotsam->GetAppCulled());
    EXPECT_FALSE(splash->GetAppCulled());
    // The roots themselves are moved: the first effect follows the camera, the second the player.
    EXPECT_EQ(flotsam->m_localTranslate, camera);
    EXPECT_EQ(splash->m_localTranslate, player);
    UnderwaterDotsUpdate(false, camera, player, 2.0f);
    EXPECT_TRUE(flotsam->GetAppCulled());
    // Freeing must take both nodes out of the scene while the scene still exists.
    UnderwaterDotsFree();
    EXPECT_EQ(Rendering().scene->GetChildCount(), 0u);
    Rendering().scene = nullptr;
}

TEST(SurfaceHeightModifier, NewParticlesStartAtTheSurface) {
    ObjectRef<SurfaceHeightModifier> modifier = new SurfaceHeightModifier;
    modifier->SetHeight(37.0f);
    NiParticleInfo particle;
    particle.m_usVertex = 2;
    modifier->InitParticle(particle);  // without a controller: nothing to place
    // The array is handed to NiParticles below and is not deleted here.
    auto* positions = new NiVec3[4];
    for (int i = 0; i < 4; ++i) positions[i] = {1.0f, 2.0f, 3.0f};
    ObjectRef<NiParticles> particles = new NiParticles(4, positions, nullptr, nullptr, nullptr);
    ObjectRef<NiParticleSystemController> controller = new NiParticleSystemController;
    modifier->SetOwner(controller);
    modifier->InitParticle(particle);  // a controller without a target
    controller->SetTarget(particles);
    // With owner, target and a vertex in range, the height is finally written: vertex 2 goes from
    // z 3 to 37, while its x and the neighbouring vertex keep their values.
    modifier->InitParticle(particle);
    const NiVec3* placed = particles->GetModelData()->GetVertices();
    EXPECT_EQ(placed[2].z, 37.0f);
    EXPECT_EQ(placed[2].x, 1.0f);
    EXPECT_EQ(placed[1].z, 3.0f);
    particle.m_usVertex = 9;  // beyond the particles: left alone
    modifier->InitParticle(particle);
    // The controller is declared after the modifier and so is released first; the modifier lets go
    // of its owner before that.
    modifier->SetOwner(nullptr);
}

}  // namespace
