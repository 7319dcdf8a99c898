/*
 * Builds the terrain world on a synthetic region, moves a viewpoint across its cells and checks
 * what is bound, hidden, released and drawn in detail. WldUpdateTerrainZones ties cells to zone
 * slots and reports the changes, then WldUpdateTerrainDetail gives patch groups to the cells close
 * to the viewpoint; StandAt runs both in that order. The roots and slots are global, so a test
 * creates its region first and then the world. The patch tests read the resulting meshes back and
 * compare them as one welded surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/world/session/zone_entry.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_patches.h"
#include "terrain_fixture.h"
#include "tests/support/settings_folder.h"

namespace {

float CellCentre(int cell) { return cell * 8192.0f + 4096.0f; }

// Updates the world around the centre of a cell; the report of the update.
TerrainStreamReport StandAt(int cellX, int cellY) {
    TerrainStreamReport report;
    // The zones go first because detail patches belong to cells that already have a slot.
    WldUpdateTerrainZones(CellCentre(cellX), CellCentre(cellY), report);
    WldUpdateTerrainDetail(CellCentre(cellX), CellCentre(cellY));
    return report;
}

TEST(TerrainWorld, CreationBuildsTheRootsAndWritesItsProgressMarks) {
    const SettingsFolder folder;  // a world log of this test's own
    TerrainRegion region(0, 0);
    WldCreateTerrainWorld(true);
    EXPECT_EQ(WorldKind(), kTerrainWorld);
    ASSERT_NE(gspTerrain, nullptr);
    EXPECT_EQ(gspTerrain->GetParent(), gspWorld.Get());
    EXPECT_EQ(gspWorld->GetParent(), Rendering().scene.Get());
    EXPECT_EQ(gspFigureRoot->GetParent(), gspObjects.Get());
    EXPECT_STREQ(Rendering().scene->GetName(), "Rendering().scene");
    EXPECT_STREQ(GetRiverNode(19)->GetName(), "water-gspRiverNode[19]");
    EXPECT_STREQ(GetLavaNode(0)->GetName(), "lava-gspLavaNode[0]");
    EXPECT_TRUE(GetRiverNode(3)->GetAppCulled());
    EXPECT_EQ(folder.ReadUserFile("world.log"), "1\n2\n3\n4\n5\n6\n");
    WldDestroyTerrainRoots();
    EXPECT_EQ(gspTerrain, nullptr);
    EXPECT_EQ(WorldKind(), kNoWorld);
}

// Zone exit frees the per-zone state first and leaves the roots to the scene
// clear, which finds them by the world kind: were the kind forgotten on the
// way, the terrain meshes would outlive the renderer that holds their buffers.
TEST(TerrainWorld, ZoneExitKeepsTheKindUntilTheSceneClearReleasesTheRoots) {
    TerrainRegion region(0, 0);
    WldCreateTerrainWorld(false);
    WldDestroyWorld();
    EXPECT_EQ(WorldKind(), kTerrainWorld);
    ASSERT_NE(gspTerrain, nullptr);
    WldDestroyTerrainRoots();
    EXPECT_EQ(gspTerrain, nullptr);
    EXPECT_EQ(WorldKind(), kNoWorld);
}

TEST(TerrainWorld, BindsOnlyCellsInsideTheWorld) {
    TerrainRegion region(0, 0);
    WldCreateTerrainWorld(false);
    const TerrainStreamReport report = StandAt(0, 0);
    // The cells within distance 2 of (0, 0) run from -2 to 2 on each axis, and only 0 to 2 exist:
    // 3 x 3 = 9.
    EXPECT_EQ(report.boundCount, 9);
    for (int i = 0; i < report.boundCount; ++i) {
        EXPECT_LE(report.bound[i].cellX, 2);
        EXPECT_LE(report.bound[i].cellY, 2);
    }
    EXPECT_EQ(WldGetTerrainZoneAt(-1, 5), 0);
    EXPECT_EQ(WldGetTerrainZoneAt(128, 5), 0);
    EXPECT_NE(WldGetTerrainZoneAt(2, 2), 0);
}

TEST(TerrainWorld, SlotsHideAtDistanceThreeAndAreReleasedAtFour) {
    TerrainRegion region(0, 0);
    WldCreateTerrainWorld(false);
    StandAt(2, 2);
    const int slot = WldGetTerrainZoneAt(0, 2);
    ASSERT_NE(slot, 0);
    // Gives the slot one pick child, so that the release has something to count in quadCount and
    // to remove from the node.
    GetTerrainQuadPickNode(slot, 1)->AddChild(new NiNode());
    TerrainStreamReport report = StandAt(3, 2);
    EXPECT_EQ(report.releasedCount, 0);
    EXPECT_TRUE(GetTerrainZoneNode(slot)->GetAppCulled());
    EXPECT_EQ(WldGetTerrainZoneAt(0, 2), slot);
    report = StandAt(4, 2);
    EXPECT_EQ(WldGetTerrainZoneAt(0, 2), 0);
    bool reported = false;
    for (int i = 0; i < report.releasedCount; ++i) {
        if (report.released[i].slot == slot) {
            reported = true;
            EXPECT_EQ(report.released[i].quadCount, 1);
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(GetTerrainQuadPickNode(slot, 1)->GetChildCount(), 0u);
}

TEST(TerrainWorld, ACellFindingNoFreeSlotIsBoundOnceOneIsReleased) {
    TerrainRegion region(0, 0, 1, 16);
    WldCreateTerrainWorld(false);
    for (int cx = 7; cx <= 13; ++cx) {
        for (int cy = 7; cy <= 13; ++cy) {
            // Uses up the free slots while leaving (10, 10) unbound: the middle step of the 7 x 7
            // loop activates (7, 7) a second time instead. The cells chosen are at most 3 away
            // from (10, 10), so standing there releases none of them and the player's own cell is
            // reported with slot 0.
            ASSERT_NE(WldActivateTerrainZone(cx == 10 && cy == 10 ? 7 : cx, cx == 10 && cy == 10 ? 7 : cy), 0);
        }
    }
    EXPECT_EQ(FindFreeTerrainZone(), 0);
    TerrainStreamReport report = StandAt(10, 10);
    ASSERT_EQ(report.boundCount, 1);
    EXPECT_EQ(report.bound[0].slot, 0);
    EXPECT_EQ(report.bound[0].cellX, 10);
    // From (11, 10) the column at x = 7 is 4 cells away and is released. The waiting cell must get
    // a slot within this same update.
    report = StandAt(11, 10);
    EXPECT_GT(report.releasedCount, 0);
    EXPECT_NE(WldGetTerrainZoneAt(10, 10), 0);
}

// The triangles of the detailed 3 x 3 block around the player, in world
// coordinates, welded by their horizontal position.
struct BlockMesh {
    std::map<std::pair<int, int>, float> heights;
    std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> edges;
    int kinds[4] = {};
    bool seamsAgree = true;

    void AddPatch(const NiTriShape& mesh, const NiVec3& offset) {
        const auto* data = static_cast<const NiTriShapeData*>(mesh.GetModelData());
        const NiVec3* vertices = data->GetVertices();
        const int triangles = data->GetActiveTriangleCount();
        std::pair<int, int> keys[3];
        for (int t = 0; t < triangles; ++t) {
            for (int k = 0; k < 3; ++k) {
                const NiVec3 v = vertices[data->GetTriList()[3 * t + k]] + offset;
                // Grid points are 256 units apart (8192 / 32), so rounding to whole units absorbs
                // float noise without merging two different vertices.
                keys[k] = {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
                // emplace keeps the first height stored for a position, so each later vertex there
                // is compared with it exactly; a difference of one bit between two patches counts
                // as a broken seam.
                const auto [at, added] = heights.emplace(keys[k], v.z);
                seamsAgree = seamsAgree && (added || at->second == v.z);
            }
            for (int k = 0; k < 3; ++k) {
                // Two neighbouring triangles run along their shared edge in opposite directions,
                // so the ends are sorted to give both the same key. minmax returns references,
                // which stay valid because keys is a named array.
                auto edge = std::minmax(keys[k], keys[(k + 1) % 3]);
                ++edges[{edge.first, edge.second}];
            }
        }
    }
};

TEST(TerrainPatches, TheDetailedBlockIsWeldedWithoutCracks) {
    TerrainRegion region(10, 10);
    WldCreateTerrainWorld(false);
    // Off the cell centre, so that the block has full, edge and half patches on
    // every side and the stitched edges face half patches.
    const float x = 13 * 8192.0f + 1000.0f;
    const float y = 13 * 8192.0f + 5000.0f;
    TerrainStreamReport report;
    WldUpdateTerrainZones(x, y, report);
    EXPECT_GT(WldUpdateTerrainDetail(x, y), 0);
    BlockMesh block;
    for (int cx = 12; cx <= 14; ++cx) {
        for (int cy = 12; cy <= 14; ++cy) {
            const int slot = WldGetTerrainZoneAt(cx, cy);
            ASSERT_NE(slot, 0);
            const int group = GetTerrainZoneRecord(slot)->patchGroup;
            ASSERT_NE(group, 0);
            EXPECT_TRUE(GetTerrainZoneMeshNode(slot)->GetAppCulled());
            // Patch vertices are relative to the slot's mesh root; its translation brings the nine
            // cells into one coordinate system, without which they could not be welded.
            const NiVec3 offset = GetTerrainMeshRoot(slot)->GetLocalTransform().m_kTranslate;
            for (int p = 0; p < kPatchesPerGroup; ++p) {
                const PatchRecord& record = *GetPatchRecord(group, p);
                ++block.kinds[record.kind];
                block.AddPatch(*GetPatchMesh(record.kind, record.mesh), offset);
            }
        }
    }
    // The counts add up to 144, which is 9 cells of 16 patches. They match a core of 4 x 4 full
    // patches, a ring of 6 x 6 - 16 = 20 edge patches around it, and half patches for the rest.
    EXPECT_EQ(block.kinds[kFullPatch], 16);
    EXPECT_EQ(block.kinds[kEdgePatch], 20);
    EXPECT_EQ(block.kinds[kHalfPatch], 108);
    EXPECT_TRUE(block.seamsAgree);
    // Every edge used by one triangle only lies on the block's outer border.
    const int low = 12 * 8192;
    const int high = 15 * 8192;
    for (const auto& [edge, count] : block.edges) {
        // A closed surface uses each inner edge twice. If a half patch's 512-unit edge met two
        // 256-unit edges of a finer patch, the ends would touch but three edges would be counted
        // once, which exposes the crack even where the heights agree.
        if (count != 1) {
            EXPECT_EQ(count, 2);
            continue;
        }
        const auto onBorder = [&](const std::pair<int, int>& p) {
            return p.first == low || p.first == high || p.second == low || p.second == high;
        };
        // Both ends lying on the border is not enough: an edge cutting across a corner would pass
        // that test, so the ends must also share one side.
        const bool sameSide = (edge.first.first == edge.second.first && (edge.first.first == low || edge.first.first == high)) ||
                              (edge.first.second == edge.second.second && (edge.first.second == low || edge.first.second == high));
        EXPECT_TRUE(onBorder(edge.first) && onBorder(edge.second) && sameSide)
            << "open edge (" << edge.first.first << "," << edge.first.second << ")-(" << edge.second.first << ","
            << edge.second.second << ")";
    }
    // The terrain heights at the mesh vertices are the height function's.
    for (const auto& [at, z] : block.heights) {
        EXPECT_FLOAT_EQ(z, WldGetTerrainHeight(static_cast<float>(at.first), static_cast<float>(at.second)));
    }
}

TEST(TerrainPatches, MovingAcrossACellBorderRestitchesInPlace) {
    TerrainRegion region(10, 10);
    WldCreateTerrainWorld(false);
    StandAt(13, 13);
    const int slot = WldGetTerrainZoneAt(13, 13);
    StandAt(14, 13);
    EXPECT_NE(GetTerrainZoneRecord(slot)->patchGroup, 0);
    // The cell keeps its patches at distance 1 and loses them at distance 2, where its slot stays
    // bound and the zone mesh must become visible again, or the ground there would have a hole.
    StandAt(15, 13);
    EXPECT_EQ(GetTerrainZoneRecord(slot)->patchGroup, 0);
    EXPECT_FALSE(GetTerrainZoneMeshNode(slot)->GetAppCulled());
}

}  // namespace
