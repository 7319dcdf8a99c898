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

// Runs a RiverManager without a renderer, giving it bank sections as text through a MemoryStream
// and then asking for its bodies, nodes and states. Two tests follow the sets gathered for
// drawing, comparing them with a full refresh and by address, to catch both stale state and
// needless gathering. The others cover the start-up modes, the search for water, and settings held
// to a range. Initialize comes before ReadRivers throughout, and a slot's node goes through
// RunUpdate before the world bounds of its bodies are read.
constexpr const char* kLake =
    "[river00]\ntype=lake\nheight=6560\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n";

// What a geometry draws with: its property per type and its effects.
struct DrawState {
    // These pointers own nothing, and equality compares addresses: two states match only if they
    // hold the very same property objects and the same effects in the same order.
    std::array<const NiProperty*, NiProperty::MAX_TYPES> properties{};
    std::vector<NiDynamicEffect*> effects;
    bool operator==(const DrawState&) const = default;
};

DrawState StateOf(const NiGeometry& geometry) {
    DrawState state;
    // Without a set the entries stay null, so two geometries with nothing gathered compare equal.
    if (const NiPropertySet* set = geometry.GetPropertyState()) {
        for (std::uint32_t type = 0; type < NiProperty::MAX_TYPES; ++type) state.properties[type] = set->GetProperty(type);
    }
    if (const NiEffectSet* effects = geometry.GetEffectState()) state.effects = effects->GetAllEffects();
    return state;
}

// Reads one lake into slot 0 and hangs that slot's node under a zone root of its own, so that a
// test can change what lies above the lake and see whether UpdateZone notices.
class RiverManagerZone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(manager_.Initialize(0, 0, Classic), kWaterOk);
        MemoryStream stream;
        stream.InitCopy(kLake, static_cast<std::int32_t>(std::char_traits<char>::length(kLake)));
        ASSERT_TRUE(manager_.ReadRivers(0, stream, 0.0f, 0.0f));
        lake_ = manager_.Body(0).geometry;
        ASSERT_NE(lake_, nullptr);
        // Without this parent the slot's node would have nothing above it to take properties or
        // lights from.
        zoneRoot_->AddChild(manager_.RiverNode(0));
    }
    // The geometries' states after the manager's update equal those a full
    // refresh of the slot's node gives.
    void ExpectFreshState(const char* what, const std::vector<NiGeometry*>& geometries) {
        // The states are saved before the refresh, because the refresh gathers for the same
        // geometries again and would hide whatever UpdateZone had left stale.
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

// Each step leaves its change in place for the next. The depth property, for one, sits on the zone
// root for four steps, comes off in the fifth and returns on the lake itself in the seventh.
TEST_F(RiverManagerZone, KeepsTheGatheredStateUntilSomethingAboveOrBelowChanges) {
    ObjectRef<NiZBufferProperty> depth = new NiZBufferProperty;
    ObjectRef<NiMaterialProperty> material = new NiMaterialProperty;
    ObjectRef<NiFogProperty> fog = new NiFogProperty;
    ObjectRef<NiPointLight> light = new NiPointLight;
    ObjectRef<NiNode> above = new NiNode;
    const NiVec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    // The shape stays outside the tree until the last step. Before that neither the update nor the
    // refresh reaches it, so its comparison proves nothing until it hangs under the slot's node.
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
             // The zone root gains a parent, so this change happens two levels above the slot's
             // node.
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
        // Taken after ExpectFreshState, whose full refresh may have put a new set in place. The
        // second update brings only a later time, so the pointer has to stay the same.
        const NiPropertySet* steady = lake_->GetPropertyState();
        manager_.UpdateZone(0.2f, 0);
        EXPECT_EQ(lake_->GetPropertyState(), steady) << step.what << ": nothing changed, the same set stays";
    }
    manager_.UpdateZone(0.3f, 99);  // a slot past the nodes does nothing
}

// The wakes, splashes and lava effects the manager hangs under a slot's
// nodes and takes off again gather their own state; the bodies beside them
// keep theirs without a refresh of the slot, frame after frame.
TEST(RiverManagerEffects, EffectsComingAndGoingLeaveTheBodiesGatheredStateAlone) {
    // At 256 units a step the lake spans x 0 to 1024 and the lava 2048 to 3072, with their
    // surfaces at z -8300 and -8900.
    constexpr const char* kLakeAndLava =
        "[river00]\ntype=lake\nheight=8300\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n"
        "[river01]\ntype=lava\nheight=8900\nbankpoints=2\nleft00=8,0\nright00=8,4\nleft01=12,0\nright01=12,4\n";
    RiverManager manager{nullptr};
    // Shaders have to be on before Initialize, or the request for Reflective ends in Classic.
    manager.SetShadersEnabled(true);
    ASSERT_EQ(manager.Initialize(0, 0, Reflective), kWaterOk);
    MemoryStream stream;
    stream.InitCopy(kLakeAndLava, static_cast<std::int32_t>(std::char_traits<char>::length(kLakeAndLava)));
    ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
    ObjectRef<NiNode> zoneRoot = new NiNode;
    ObjectRef<NiPointLight> light = new NiPointLight;
    zoneRoot->AddProperty(new NiFogProperty);
    zoneRoot->AddEffect(light);
    zoneRoot->AddChild(manager.RiverNode(0));
    zoneRoot->AddChild(manager.LavaNode(0));
    zoneRoot->RunUpdate(0.0f, true);
    const NiVec3 corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    // One model serves as both splash and lava effect. Its triangle is the first child, which the
    // end of the test relies on to find it in a copy.
    ObjectRef<NiNode> model = new NiNode;
    model->AddChild(CreateTriShape(3, corners, nullptr, nullptr, nullptr, 1, triangle));
    manager.SetSplashModel(model);
    manager.AddLavaEffectModel(model);
    // The viewer stands in the middle of the lava pool: (8 + 12) / 2 * 256 = 2560 and 2 * 256 =
    // 512. The chance of zero then holds lava effects back until a step asks for them.
    manager.SetViewerPosition(2560.0f, 512.0f);
    manager.SetLavaEffectChance(0.0f);
    const NiVec3 overLake{512.0f, 512.0f, -8332.0f};
    NiGeometry* lake = manager.Body(0).geometry;
    NiGeometry* lava = manager.Body(1).geometry;

    float time = 1.0f;
    // This update gathers the states that serve as the baseline. A full refresh must not run
    // before the steps are over, since it could replace the sets that are compared by address.
    manager.UpdateZone(time, 0);
    const NiPropertySet* lakeSet = lake->GetPropertyState();
    const NiPropertySet* lavaSet = lava->GetPropertyState();
    const NiEffectSet* lakeEffects = lake->GetEffectState();
    // Ruling out null keeps the later comparisons of property sets from passing on two missing
    // ones.
    ASSERT_NE(lakeSet, nullptr);
    ASSERT_NE(lavaSet, nullptr);
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a wake and a splash on the lake", [&] {
             manager.SetObjectWake(1, overLake);
             manager.AddFootSplash(overLake, time);
         }},
        {"a lava effect spawned", [&] { manager.SetLavaEffectChance(1.0f); }},
        {"the splash and the lava effects gone", [&] {
             // The chance drops first, or the zone update after this step could spawn effects
             // again. The two calls look ten units ahead without moving the clock: time is 1.2
             // here, so they run at 11.2 and the next zone update at 1.3.
             manager.SetLavaEffectChance(0.0f);
             manager.UpdateSplashes(time + 10.0f);
             manager.UpdateLavaEffects(time + 10.0f);
         }},
        {"the wake gone", [&] {
             manager.ObjectLeftWater(1);
             // Here the clock itself moves, from 1.3 to 11.3, and later updates carry on from
             // there.
             time += 10.0f;
             manager.UpdateZone(time, 0);
             manager.UpdateWakes(time);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        time += 0.1f;
        manager.UpdateZone(time, 0);
        EXPECT_EQ(lake->GetPropertyState(), lakeSet) << step.what;
        EXPECT_EQ(lake->GetEffectState(), lakeEffects) << step.what;
        EXPECT_EQ(lava->GetPropertyState(), lavaSet) << step.what;
    }
    // Empty lists show that the steps covered effects being taken off as well as hung.
    EXPECT_EQ(manager.WakeCount(), 0u);
    EXPECT_TRUE(manager.Splashes().empty());
    EXPECT_TRUE(manager.LavaEffects().empty());

    // What the effects hung meanwhile drew with what a full refresh gives.
    manager.SetLavaEffectChance(1.0f);
    manager.SetObjectWake(2, overLake);
    // This one update both spawns the lava effect and gathers its state; no refresh comes before
    // that state is read.
    manager.UpdateZone(time + 0.1f, 0);
    ASSERT_FALSE(manager.LavaEffects().empty());
    auto* copied = NiDynamicCast<NiGeometry>(NiDynamicCast<NiNode>(manager.LavaEffects()[0].copy.Get())->GetChildAt(0));
    ASSERT_NE(copied, nullptr);
    const DrawState hung = StateOf(*copied);
    zoneRoot->RefreshPropertyState();
    zoneRoot->RefreshEffectState();
    EXPECT_TRUE(hung == StateOf(*copied));
    // Two empty states would also be equal, so at least one effect is needed to show that
    // something was gathered from above.
    EXPECT_FALSE(hung.effects.empty());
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
    // The last valid slot is checked, so the nodes must reach the end of the range.
    ASSERT_NE(manager.LavaNode(kRiverZoneSlots - 1), nullptr);
    MemoryStream stream;
    stream.InitCopy(kLake, static_cast<std::int32_t>(std::char_traits<char>::length(kLake)));
    ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
    manager.RiverNode(0)->RunUpdate(0.0f, true);
    manager.Update(0.1f);
    const NiVec3 centre = manager.Body(0).geometry->m_kWorldBound.m_kCenter;
    // z runs downwards, so taking 500 off lifts the point above the surface, from -6560 to -7060.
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
    // At (768, 768) the depth decides. From -8332 the shelf is 32 below and the lake 1772, so the
    // shelf wins; from -7000 the shelf is overhead and the lake 440 below; from -100 both are
    // overhead. At x = 5120 the point is outside both outlines.
    for (const auto& c : cases) EXPECT_EQ(manager.FindWaterBodyBelow(c.point), c.expected) << c.what;
}

// Without shaders the manager stays classic: no detail, no detail meshes.
TEST(RiverManagerStart, WithoutShadersTheModeStaysClassic) {
    RiverManager manager{nullptr};
    // The fallback to Classic is not an error: Initialize still returns kWaterOk, so a caller has
    // to read Mode to learn what it got.
    ASSERT_EQ(manager.Initialize(256, 256, Reflective), kWaterOk);
    EXPECT_EQ(manager.Mode(), Classic);
    EXPECT_EQ(manager.Detail(), nullptr);
    EXPECT_EQ(manager.DetailMeshesNode(), nullptr);
    manager.SetMode(Nerewyn);
    EXPECT_EQ(manager.Mode(), Classic);
}

// The heights, the nearest water and the settings kept within their range.
TEST(RiverManagerStart, HeightsNearestWaterAndClampedSettings) {
    constexpr const char* kTwoLakes =
        "[river00]\ntype=lake\nheight=100\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n"
        "[river01]\ntype=lake\nheight=200\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n";
    RiverManager manager{nullptr};
    ASSERT_EQ(manager.Initialize(0, 0, Classic), kWaterOk);
    MemoryStream stream;
    stream.InitCopy(kTwoLakes, static_cast<std::int32_t>(std::char_traits<char>::length(kTwoLakes)));
    // Both lakes go into slot 3 over the same ground, which leaves two candidates for the slot's
    // height, 100 and 200.
    ASSERT_TRUE(manager.ReadRivers(3, stream, 0.0f, 0.0f));
    manager.RiverNode(3)->RunUpdate(0.0f, true);
    EXPECT_FLOAT_EQ(manager.GetWaterHeight(3), 100.0f) << "the lower table index answers";
    // GetWaterHeight takes a zone slot, while SetWaterHeight below takes an index into the body
    // table. A slot without water answers zero.
    EXPECT_FLOAT_EQ(manager.GetWaterHeight(4), 0.0f);

    const NiVec3 corners[3] = {{0, 0, -40}, {10, 0, -40}, {0, 10, -40}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    ObjectRef<NiTriShape> proxy = CreateTriShape(3, corners, nullptr, nullptr, nullptr, 1, triangle);
    proxy->SetName("waterproxy pond");
    proxy->RunUpdate(0.0f, true);
    ASSERT_EQ(manager.AddWaterGeometry(proxy, Lake, true), 2);
    EXPECT_EQ(manager.Body(2).zoneSlot, 0) << "a proxy keeps the slot its entry held";
    // A proxy's height is the z of its corners with the sign kept, whereas a section's height of
    // 100 means a surface at z -100.
    EXPECT_FLOAT_EQ(manager.GetWaterHeight(0), -40.0f);

    // The first index is one past the table and the second names a free entry; neither call may
    // change anything.
    manager.SetWaterHeight(kWaterBodyCount, 5.0f);
    manager.SetWaterHeight(3, 5.0f);
    EXPECT_FALSE(manager.Body(3).inUse);
    EXPECT_FLOAT_EQ(manager.Body(3).height, 0.0f);
    manager.SetWaterHeight(1, 250.0f);
    EXPECT_FLOAT_EQ(manager.Body(1).height, 250.0f);

    const NiVec3 lakeCentre = manager.Body(0).geometry->m_kWorldBound.m_kCenter;
    NiVec3 found;
    // The point is 1000 from the first lake's centre. The second lake lies deeper, and the proxy
    // near the origin is about 1180 away.
    manager.FindNearestWaterCentre(found, lakeCentre + NiVec3{0.0f, 0.0f, 1000.0f});
    EXPECT_FLOAT_EQ(found.z, lakeCentre.z);
    // The vector still holds the lake's centre from the call before, so the zero shows that the
    // result is written even when no water is near enough.
    manager.FindNearestWaterCentre(found, NiVec3{50000.0f, 50000.0f, 0.0f});
    EXPECT_EQ(found, (NiVec3{0.0f, 0.0f, 0.0f})) << "4000 units or more away";

    // Values out of range are pulled to the nearer limit, not refused: 1.5 becomes 1 and -2
    // becomes 0.
    manager.SetLavaEffectChance(1.5f);
    EXPECT_FLOAT_EQ(manager.LavaEffectChance(), 1.0f);
    manager.SetClampedFactor(-2.0f);
    EXPECT_FLOAT_EQ(manager.ClampedFactor(), 0.0f);
    ObjectRef<NiNode> model = new NiNode;
    manager.AddLavaEffectModel(model);
    manager.AddLavaEffectModel(model);
    EXPECT_EQ(manager.LavaEffectModels().size(), 1u);
}
