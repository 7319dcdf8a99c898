#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/play/motion/vertical_motion.h"
#include "game/state/player/player_records.h"
#include "game/world/picking/multi_root_picker.h"
#include "game/world/picking/pick_classify.h"
#include "game/world/picking/world_picks.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/zone_coordinates.h"
#include "named_node.h"
#include "terrain_fixture.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/temp_folder.h"

namespace {

TEST(PickClassify, NamesGiveKindsAndNumbers) {
    const struct Case {
        const char* name;
        bool water;
        int kind;
        int number;
        int second;
    } cases[] = {
        {"Figure0012", false, kPickFigure, 12, 0},
        {"Figure12", false, kPickNothing, 0, 0},
        {"figure0012", false, kPickNothing, 0, 0},
        {"Item0042", false, kPickItem, 42, 0},
        {"door123456789", false, kPickDoor, 123456789, 0},
        {"collisionswitch00012 00034", false, kPickStructure, 12, 34},
        {"collisionswitchi0077", false, kPickItem, 77, 0},
        {"collisionswitch5", false, kPickStructure, 5, 0},
        {"Fixture00003 00017", false, kPickStructure, 17, 3},
        {"dungswitch0004", false, kPickDungeonSwitch, 4, 0},
        {"dungswitch0004 00009", false, kPickDungeonSwitch, 4, 9},
        {"bounding box", false, kPickNothing, 0, 0},
        {"climb", false, kPickClimb, 0, 0},
        {"sclimb", false, kPickWallClimb, 0, 0},
        {"terrainmesh1", false, kPickTerrain, 0, 0},
        {"water01", true, kPickWater, 0, 0},
        {"water01", false, kPickNothing, 0, 0},
        {"wallplane7", false, kPickWallPlane, 7, 0},
        {"floordec9", false, kPickFloorDecoration, 9, 0},
        {"khookpoint3", false, kPickKeepHookPoint, 3, 0},
        {"khookpoint", false, kPickKeepHookPoint, 0, 0},
        {"tree nopick", false, kPickNothing, 0, 0},
        {"rock blockpick", false, kPickBlocker, 0, 0},
    };
    for (const Case& c : cases) {
        ObjectRef<NiNode> node = Named(c.name);
        int number = -1;
        int second = -1;
        EXPECT_EQ(ClassifyPickedNode(node, c.water, &number, &second), c.kind) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(second, c.second) << c.name;
    }
}

TEST(PickClassify, TheWalkClimbsToTheFirstMatchAndStopsAtTheObjectRoot) {
    ObjectRef<NiNode> objects = Named("Fixture00001-00002");
    gspObjects = objects;
    NiNode* door = Named("Door000000042", objects);
    NiNode* unnamed = new NiNode();
    door->AddChild(unnamed);
    NiNode* plain = Named("plank", unnamed);
    int number = 0;
    EXPECT_EQ(ClassifyPickedNode(plain, false, &number), kPickDoor);
    EXPECT_EQ(number, 42);
    NiNode* loose = Named("plank", objects);
    EXPECT_EQ(ClassifyPickedNode(loose, false, &number), kPickNothing);
    // Behind a z-buffer that tests without writing, structures are clicked through.
    NiNode* glass = Named("Fixture00003-00004", objects);
    auto* zbuffer = new NiZBufferProperty();
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(false);
    glass->AddProperty(zbuffer);
    EXPECT_EQ(ClassifyPickedNode(Named("pane", glass), false, &number), kPickNothing);
    gspObjects = nullptr;
}

// A mesh of triangles given in scene coordinates, under a node.
NiTriShape* MeshOf(const std::vector<NiVec3>& vertices, const std::vector<std::uint16_t>& triangles) {
    return CreateTriShape(static_cast<std::uint16_t>(vertices.size()), vertices.data(), nullptr, nullptr, nullptr,
                          static_cast<std::uint16_t>(triangles.size() / 3), triangles.data());
}

TEST(MultiRootPicker, GathersHitsOfEveryTargetNearestFirst) {
    const std::uint16_t triangle[] = {0, 1, 2};
    // Horizontal triangles at scene depths 10 and 30 (the ray looks down +z).
    const auto plate = [&](float z) {
        auto* node = new NiNode();
        const std::vector<NiVec3> v = {{-50, -50, z}, {50, -50, z}, {-50, 50, z}};
        node->AddChild(CreateTriShape(3, v.data(), nullptr, nullptr, nullptr, 1, triangle));
        node->RunUpdate(0.0f, false);
        return node;
    };
    MultiRootPicker picker;
    picker.m_bFrontFacesOnly = false;
    picker.m_kTargets = {plate(30.0f), nullptr, nullptr, plate(10.0f), new NiNode()};
    EXPECT_EQ(picker.Pick({0, 0, 0}, {0, 0, 1}), 2);
    EXPECT_EQ(picker.m_kHitTargets, (std::vector<std::uint32_t>{0, 3}));
    std::vector<float> distances;
    for (const NiRayPickResult* r : picker.m_kResults) {
        if (r != nullptr) distances.push_back(r->m_fDistance);
    }
    EXPECT_EQ(distances, (std::vector<float>{10.0f, 30.0f}));
    // Only the second target hit: the first cast cleared the old results.
    picker.m_kTargets = {new NiNode(), plate(20.0f)};
    EXPECT_EQ(picker.Pick({0, 0, 0}, {0, 0, 1}), 1);
    EXPECT_EQ(picker.m_kHitTargets, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(picker.m_kResults.size(), 1u);
    picker.m_kTargets = {nullptr};
    EXPECT_EQ(picker.Pick({0, 0, 0}, {0, 0, 1}), 0);
    EXPECT_EQ(picker.m_kResults.size(), 1u);
}

// Moller-Trumbore over every triangle in numpy: each row is the ray origin
// and direction (world, z up); the script prints the nearest hit distance, or
// -1. The triangles follow in the file named by sys.argv[2].
const char kRayReference[] = R"(
import sys, numpy as np
rays = np.loadtxt(sys.argv[1], ndmin=2)
tri = np.loadtxt(TRIANGLES, ndmin=2).reshape(-1, 3, 3)
p0, e1, e2 = tri[:, 0], tri[:, 1] - tri[:, 0], tri[:, 2] - tri[:, 0]
for o, d in zip(rays[:, :3], rays[:, 3:]):
    p = np.cross(d, e2); det = np.einsum('ij,ij->i', e1, p)
    ok = np.abs(det) > 1e-9
    inv = np.where(ok, 1 / np.where(ok, det, 1), 0)
    s = o - p0; u = np.einsum('ij,ij->i', s, p) * inv
    q = np.cross(s, e1); v = (q @ d) * inv; t = np.einsum('ij,ij->i', e2, q) * inv
    hit = ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t >= 0)
    print(t[hit].min() if hit.any() else -1)
)";

TEST(GroundQueries, GroundHeightsMatchRayCastsOverAStructure) {
    TerrainRegion region(4, 4);
    CurrentWorldOrigin() = {4 * 8192.0f, 4 * 8192.0f};
    WldCreateTerrainWorld(false);
    TerrainStreamReport report;
    const float px = 5 * 8192.0f + 4096.0f;
    WldUpdateTerrainZones(px, px, report);
    CreatePickers();
    // A pitched roof over a quad of cell (5, 5), rising from z 300 to 700 along x
    // (world), in scene coordinates (z negated), wound to face upward.
    const float x0 = 8192.0f + 500.0f, x1 = x0 + 2000.0f, y0 = 8192.0f + 600.0f, y1 = y0 + 1500.0f;
    const std::vector<NiVec3> roof = {{x0, y0, -300}, {x0, y1, -300}, {x1, y0, -700}, {x1, y1, -700}};
    NiNode* quad = WldGetWorldNodeAt({4 * 8192.0f + x0 + 10.0f, 4 * 8192.0f + y0 + 10.0f, 0.0f}, nullptr, kQuadPickNode);
    ASSERT_NE(quad, nullptr);
    quad->AddChild(MeshOf(roof, {0, 1, 2, 2, 1, 3}));
    Rendering().scene->RunUpdate(0.0f, false);

    std::vector<std::vector<double>> rays;
    std::vector<float> lengths;
    std::vector<int> results;
    for (int i = 0; i < 60; ++i) {
        const float wx = 4 * 8192.0f + x0 - 200.0f + 41.3f * i;
        const float wy = 4 * 8192.0f + y0 + 17.0f * i;
        const float z = 100.0f;
        const float zRef = 900.0f;
        float length = 0.0f;
        results.push_back(WldGetGroundHeight(wx, wy, z, zRef, &length));
        lengths.push_back(length);
        rays.push_back({wx - 4 * 8192.0, wy - 4 * 8192.0, zRef, 0, 0, -1});
    }
    std::string triangles;
    for (const int t : {0, 1, 2, 2, 1, 3}) {
        triangles += std::to_string(roof[t].x) + " " + std::to_string(roof[t].y) + " " + std::to_string(-roof[t].z) + "\n";
    }
    const TempFolder folder;
    const std::string path = folder.Write("roof.txt", triangles);
    const auto reference = RunPythonReference("TRIANGLES = '" + path + "'\n" + kRayReference, rays);
    ASSERT_EQ(reference.size(), rays.size());
    int hits = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        if (reference[i][0] < 0) {
            EXPECT_EQ(results[i], kGroundMiss) << i;
            continue;
        }
        ++hits;
        ASSERT_EQ(results[i], kGroundHit) << i;
        // Ground below z = 100 by (distance from 900) - 800.
        EXPECT_NEAR(lengths[i], reference[i][0] - 800.0, 0.05) << i;
    }
    EXPECT_GT(hits, 20);
    DestroyPickers();
}

TEST(GroundQueries, CeilingsClimbFacesAndSightLines) {
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    CreatePickers();
    NiNode* quad = WldGetWorldNodeAt({1000.0f, 1000.0f, 0.0f}, nullptr, kQuadPickNode);
    // A ceiling 200 units above the feet at z 0, facing down.
    NiNode* roof = Named("Fixture00001 00007", quad);
    roof->AddChild(MeshOf({{0, 0, -200}, {2000, 0, -200}, {0, 2000, -200}}, {0, 1, 2}));
    // A wall at x = 1500 across y, named to be climbed.
    NiNode* wall = Named("climb01", quad);
    wall->AddChild(MeshOf({{1500, 0, 100}, {1500, 3000, 100}, {1500, 0, -500}}, {0, 1, 2}));
    Rendering().scene->RunUpdate(0.0f, false);

    float height = 0.0f;
    int fixture = 0;
    EXPECT_EQ(PickCeiling(500.0f, 500.0f, 0.0f, 0.0f, &height, &fixture), 1);
    EXPECT_NEAR(height, 200.0f, 1e-3f);
    EXPECT_EQ(fixture, 7);
    // Cast from below, the roof faces away from a downward ground pick.
    float length = 300.0f;
    EXPECT_EQ(WldGetGroundHeight(500.0f, 500.0f, 0.0f, 0.0f, &length), kGroundMiss);
    int kind = 0;
    EXPECT_EQ(ClimbPick({1000.0f, 300.0f, 0.0f}, {2000.0f, 300.0f, 0.0f}, &kind), 501);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(ClimbPick({1000.0f, 300.0f, 0.0f}, {0.0f, 300.0f, 0.0f}, &kind), 0);
    EXPECT_FALSE(LineOfSightClear({1000.0f, 300.0f, 50.0f}, {2000.0f, 300.0f, 50.0f}, 0.0f));
    EXPECT_TRUE(LineOfSightClear({1000.0f, 300.0f, 50.0f}, {1400.0f, 300.0f, 50.0f}, 0.0f));
    EXPECT_FALSE(LineOfSightClear({1000.0f, 300.0f, 50.0f}, {1400.0f, 300.0f, 50.0f}, 200.0f));

    // The climb test of a player facing the wall (heading 3072 faces +x): 20
    // units away it steps up to the wall; 40 away, or facing away, it finds none.
    PlayerState state;
    PlayerMotion motion;
    motion.heading = 3072;
    motion.x = 1480.0f;
    motion.y = 300.0f;
    EXPECT_EQ(TryStartClimb(state, motion), kClimbSurface);
    EXPECT_NEAR(motion.x, 1483.0f, 0.01f);  // the pick's distance + 1, less 18
    EXPECT_NEAR(motion.y, 300.0f, 0.01f);
    motion.x = 1460.0f;
    EXPECT_EQ(TryStartClimb(state, motion), 0);
    EXPECT_EQ(motion.x, 1460.0f);
    motion.x = 1480.0f;
    motion.heading = 1024;
    EXPECT_EQ(TryStartClimb(state, motion), 0);
    DestroyPickers();
}

// The mirror probe of the water reflection: from 1000 above the camera down
// to the bounds of the rivers, the answer being how far the top of the river's
// bound lies below that start. The camera raised by the answer is the
// reflection point: 1000 below the water's bound top, on the mirror side of
// the surface, whatever the camera's height above it.
TEST(GroundQueries, TheRiverProbeAnswersFromItsStartAboveTheCamera) {
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    CreatePickers();
    NiNode* rivers = GetRiverNode(WldGetZoneSlotAtPoint(1000.0f, 1000.0f));
    ASSERT_NE(rivers, nullptr);
    // A square of water 400 units wide at height 100 (scene z negated).
    NiTriShape* water = MeshOf({{800, 800, -100}, {1200, 800, -100}, {800, 1200, -100}, {1200, 1200, -100}},
                               {0, 1, 2, 2, 1, 3});
    rivers->AddChild(water);
    Rendering().scene->RunUpdate(0.0f, false);
    const float top = water->m_kWorldBound.m_fRadius - water->m_kWorldBound.m_kCenter.z;
    ASSERT_GT(top, 100.0f + 282.0f);  // at least the square's smallest enclosing sphere

    const struct Case {
        float x, y, z;
        int result;
        float value;
    } cases[] = {
        {1000.0f, 1000.0f, 500.0f, 1, top - 1500.0f},     // camera 400 above the water
        {1000.0f, 1000.0f, 3000.0f, 1, top - 4000.0f},    // high above: the caller drops a value past 4000
        {1000.0f, 1000.0f, -1000.0f, 1, 0.0f},            // the start lies inside the bound, under its top
        {6000.0f, 6000.0f, 500.0f, 0, 1000.0f},           // no water under the camera
    };
    for (const Case& c : cases) {
        float value = 1000.0f;
        EXPECT_EQ(PickRiverDepth(c.x, c.y, c.z, &value), c.result) << c.z;
        EXPECT_NEAR(value, c.value, 0.01f) << c.z;
    }
    float value = 1000.0f;
    ASSERT_EQ(PickRiverDepth(1000.0f, 1000.0f, 500.0f, &value), 1);
    EXPECT_LT(500.0f + value, 100.0f);
    rivers->RemoveChild(water);
    DestroyPickers();
}

// A level square of the given half width around (cx, cy) at world height z,
// facing up, named.
NiTriShape* Floor(const char* name, float cx, float cy, float half, float z) {
    NiTriShape* mesh = MeshOf({{cx - half, cy - half, -z}, {cx - half, cy + half, -z}, {cx + half, cy - half, -z},
                               {cx + half, cy + half, -z}},
                              {0, 1, 2, 2, 1, 3});
    mesh->SetName(name);
    return mesh;
}

// The name under a point comes from the nearest upward face below it (a
// point standing on a floor counts it), whether the node hangs under a
// quad's pick or plain node; nothing below, or no world, gives null.
TEST(GroundQueries, TheNameAtAPointIsTheNearestFloorBelowIt) {
    EXPECT_EQ(WldGetNameAtPoint(1000.0f, 1000.0f, 0.0f), nullptr);
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    EXPECT_EQ(WldGetNameAtPoint(1000.0f, 1000.0f, 0.0f), nullptr) << "no pickers yet";
    CreatePickers();
    WldGetWorldNodeAt({1000.0f, 1000.0f, 0.0f}, nullptr, kQuadPickNode)
        ->AddChild(Floor("ground01", 2048.0f, 2048.0f, 2000.0f, 0.0f));
    WldGetWorldNodeAt({1000.0f, 1000.0f, 0.0f}, nullptr, kQuadPickNode)
        ->AddChild(Floor("ClockTower01", 1000.0f, 1000.0f, 300.0f, 200.0f));
    // A fixture hung under the plain node of the neighbouring quad (x 4096 up).
    WldGetWorldNodeAt({5000.0f, 1000.0f, 0.0f}, nullptr, kQuadPlainNode)
        ->AddChild(Floor("bridge", 5000.0f, 1000.0f, 300.0f, 50.0f));
    Rendering().scene->RunUpdate(0.0f, false);

    const struct Case {
        float x, y, z;
        const char* name;
    } cases[] = {
        {1000.0f, 1000.0f, 200.0f, "ClockTower01"},  // standing on the tower's floor
        {1000.0f, 1000.0f, 196.0f, "ClockTower01"},  // a little sunk into it
        {1000.0f, 1000.0f, 900.0f, "ClockTower01"},  // high above it
        {1000.0f, 1000.0f, 150.0f, "ground01"},      // under the tower's floor
        {3000.0f, 3000.0f, 0.0f, "ground01"},
        {1000.0f, 1000.0f, -50.0f, nullptr},         // below everything
        {5000.0f, 1000.0f, 60.0f, "bridge"},
        {5000.0f, 1000.0f, 40.0f, nullptr},          // the bridge alone hangs there
        {7000.0f, 7000.0f, 500.0f, nullptr},         // nothing in that quad
    };
    for (const Case& c : cases) {
        const char* name = WldGetNameAtPoint(c.x, c.y, -c.z);
        if (c.name == nullptr) {
            EXPECT_EQ(name, nullptr) << c.x << " " << c.y << " " << c.z;
        } else {
            ASSERT_NE(name, nullptr) << c.x << " " << c.y << " " << c.z;
            EXPECT_STREQ(name, c.name) << c.x << " " << c.y << " " << c.z;
        }
    }
    DestroyPickers();
    EXPECT_EQ(WldGetNameAtPoint(1000.0f, 1000.0f, -200.0f), nullptr);
}

TEST(TerrainNodes, QuadsAndPatchesByPosition) {
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    const int slot = WldGetTerrainZoneAt(1, 0);
    EXPECT_EQ(WldGetTerrainQuadNode(0, 0, {8192.0f + 4095.0f, 10.0f, 0.0f}), GetTerrainQuadPickNode(slot, 0));
    EXPECT_EQ(WldGetTerrainQuadNode(0, 0, {8192.0f + 4096.0f, 10.0f, 0.0f}), GetTerrainQuadPickNode(slot, 2));
    EXPECT_EQ(WldGetTerrainQuadNode(1, 1, {8192.0f, 10.0f, 0.0f}), GetTerrainQuadPickNode(slot, 3));
    EXPECT_EQ(WldGetTerrainQuadPlainNode(0, 0, {8192.0f, 4096.0f, 0.0f}), GetTerrainQuadPlainNode(slot, 1));
    EXPECT_EQ(WldGetTerrainQuadNode(0, 0, {100 * 8192.0f, 10.0f, 0.0f}), GetTerrainQuadRoot(0));
    EXPECT_EQ(WldGetWorldNodeAt({100 * 8192.0f, 10.0f, 0.0f}, nullptr, kCellObjectRoot), nullptr);
    EXPECT_EQ(WldGetWorldNodeAt({8192.0f, 10.0f, 0.0f}, nullptr, kCellObjectRoot), GetTerrainObjectRoot(slot));
    // Cell (2, 2) lies two cells from the player: its patch is in no scene.
    NiNode* patch = WldGetTerrainPatchAt(0, 0, {2 * 8192.0f + 100.0f, 2 * 8192.0f + 100.0f, 0.0f});
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->GetParent(), GetPatchGroupNode(0));
    EXPECT_EQ(GetPatchGroupNode(0)->GetParent(), nullptr);
    EXPECT_EQ(WldGetTerrainPatchAt(0, 0, {200 * 8192.0f, 0.0f, 0.0f}), nullptr);
}

}  // namespace
