// The river manager's zone-slot update: the rivers hanging under a slot's
// node get the properties and lights from above them, the same sets frame
// after frame while nothing changes, and new ones as soon as something does.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/water/river_manager.h"
#include "game/environment/water/water_detail.h"
#include "game/world/scene/scene_helpers.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr const char* kLake =
    "[river00]\ntype=lake\nheight=6560\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n";

// What a geometry draws with: its property per type and its effects.
struct DrawState {
    std::array<const NiProperty*, NiProperty::MAX_TYPES> properties{};
    std::vector<NiDynamicEffect*> effects;
    bool operator==(const DrawState&) const = default;
};

DrawState StateOf(const NiGeometry& geometry) {
    DrawState state;
    if (const NiPropertySet* set = geometry.GetPropertyState()) {
        for (std::uint32_t type = 0; type < NiProperty::MAX_TYPES; ++type) state.properties[type] = set->GetProperty(type);
    }
    if (const NiEffectSet* effects = geometry.GetEffectState()) state.effects = effects->GetAllEffects();
    return state;
}

class RiverManagerZone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(manager_.Initialize(0, 0, Classic), kWaterOk);
        MemoryStream stream;
        stream.InitCopy(kLake, static_cast<std::int32_t>(std::char_traits<char>::length(kLake)));
        ASSERT_TRUE(manager_.ReadRivers(0, stream, 0.0f, 0.0f));
        lake_ = manager_.Body(0).geometry;
        ASSERT_NE(lake_, nullptr);
        zoneRoot_->AddChild(manager_.RiverNode(0));
    }
    // The geometries' states after the manager's update equal those a full
    // refresh of the slot's node gives.
    void ExpectFreshState(const char* what, const std::vector<NiGeometry*>& geometries) {
        std::vector<DrawState> updated;
        for (const NiGeometry* geometry : geometries) updated.push_back(StateOf(*geometry));
        manager_.RiverNode(0)->RefreshPropertyState();
        manager_.RiverNode(0)->RefreshEffectState();
        for (std::size_t i = 0; i < geometries.size(); ++i) EXPECT_TRUE(updated[i] == StateOf(*geometries[i])) << what;
    }

    RiverManager manager_{nullptr};
    ObjectRef<NiNode> zoneRoot_ = new NiNode;
    NiGeometry* lake_ = nullptr;
};

TEST_F(RiverManagerZone, KeepsTheGatheredStateUntilSomethingAboveOrBelowChanges) {
    ObjectRef<NiZBufferProperty> depth = new NiZBufferProperty;
    ObjectRef<NiMaterialProperty> material = new NiMaterialProperty;
    ObjectRef<NiFogProperty> fog = new NiFogProperty;
    ObjectRef<NiPointLight> light = new NiPointLight;
    ObjectRef<NiNode> above = new NiNode;
    const NiVec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    ObjectRef<NiTriShape> shape = CreateTriShape(3, corners, nullptr, nullptr, nullptr, 1, triangle);
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a property above", [&] { zoneRoot_->AddProperty(depth); }},
        {"a second property above", [&] { zoneRoot_->AddProperty(material); }},
        {"a light above", [&] { zoneRoot_->AddEffect(light); }},
        {"a light excluding the slot's node", [&] { light->AddAffectedNode(manager_.RiverNode(0)); }},
        {"a property and the light gone", [&] {
             zoneRoot_->RemoveProperty(depth);
             zoneRoot_->RemoveEffect(light);
         }},
        {"a new ancestor with a property", [&] {
             above->AddChild(zoneRoot_);
             above->AddProperty(fog);
         }},
        {"a property on the water body", [&] { lake_->AddProperty(depth); }},
        {"a new shape below the slot's node", [&] { manager_.RiverNode(0)->AddChild(shape); }},
    };
    for (const Step& step : steps) {
        step.change();
        manager_.UpdateZone(0.1f, 0);
        ExpectFreshState(step.what, {lake_, shape});
        const NiPropertySet* steady = lake_->GetPropertyState();
        manager_.UpdateZone(0.2f, 0);
        EXPECT_EQ(lake_->GetPropertyState(), steady) << step.what << ": nothing changed, the same set stays";
    }
    manager_.UpdateZone(0.3f, 99);  // a slot past the nodes does nothing
}
}  // namespace

// A manager set up without a renderer still binds its rivers: the detail
// only animates nothing, so bodies are read and found below a point.
TEST(RiverManagerStart, WithoutARendererTheRiversAreStillBoundAndFound) {
    RiverManager manager{nullptr};
    manager.SetShadersEnabled(true);
    ASSERT_EQ(manager.Initialize(0, 0, Reflective), kWaterOk);
    EXPECT_EQ(manager.Mode(), Reflective);
    ASSERT_NE(manager.Detail(), nullptr);
    EXPECT_EQ(manager.Detail()->GetWaterTexture(), nullptr);
    ASSERT_NE(manager.RiverNode(0), nullptr);
    ASSERT_NE(manager.LavaNode(kRiverZoneSlots - 1), nullptr);
    MemoryStream stream;
    stream.InitCopy(kLake, static_cast<std::int32_t>(std::char_traits<char>::length(kLake)));
    ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
    manager.RiverNode(0)->RunUpdate(0.0f, true);
    manager.Update(0.1f);
    const NiVec3 centre = manager.Body(0).geometry->m_kWorldBound.m_kCenter;
    EXPECT_EQ(manager.FindWaterBodyBelow(centre - NiVec3{0.0f, 0.0f, 500.0f}), &manager.Body(0));
}

// The water below a point is the nearest surface under it, whatever order
// the bodies were read in: a zone-wide lake deep under the ground, read
// first, must not take the wakes and splashes of a shallow shelf above it.
TEST(RiverManagerStart, TheWaterBelowAPointIsTheNearestSurfaceUnderIt) {
    constexpr const char* kLakeAndShelf =
        "[river00]\ntype=lake\nheight=6560\nbankpoints=2\nleft00=0,0\nright00=0,8\nleft01=8,0\nright01=8,8\n"
        "[river01]\ntype=lake\nheight=8300\nbankpoints=2\nleft00=2,2\nright00=2,4\nleft01=4,2\nright01=4,4\n";
    RiverManager manager{nullptr};
    manager.SetShadersEnabled(true);
    ASSERT_EQ(manager.Initialize(0, 0, Reflective), kWaterOk);
    MemoryStream stream;
    stream.InitCopy(kLakeAndShelf, static_cast<std::int32_t>(std::char_traits<char>::length(kLakeAndShelf)));
    ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
    ASSERT_EQ(manager.BodyCount(), 2);
    manager.RiverNode(0)->RunUpdate(0.0f, true);
    const struct {
        const char* what;
        NiVec3 point;
        const WaterBody* expected;
    } cases[] = {
        {"over the shelf, both below: the shelf", {3 * 256.0f, 3 * 256.0f, -8332.0f}, &manager.Body(1)},
        {"beside the shelf: the lake", {6 * 256.0f, 6 * 256.0f, -8332.0f}, &manager.Body(0)},
        {"between the two surfaces: the lake", {3 * 256.0f, 3 * 256.0f, -7000.0f}, &manager.Body(0)},
        {"below both: none", {3 * 256.0f, 3 * 256.0f, -100.0f}, nullptr},
        {"off both: none", {20 * 256.0f, 3 * 256.0f, -8332.0f}, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.FindWaterBodyBelow(c.point), c.expected) << c.what;
}
