#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_nodes.h"
#include "terrain_fixture.h"

// A vertical wall of two triangles, in scene coordinates (scene z points
// down), named as given; its face looks to the left of the way from a to b.
inline NiTriShape* Wall(const char* name, const NiVec3& a, const NiVec3& b, float bottom = 200.0f,
                        float top = -400.0f) {
    const std::vector<NiVec3> v = {{a.x, a.y, bottom}, {a.x, a.y, top}, {b.x, b.y, bottom}, {b.x, b.y, top}};
    const std::uint16_t triangles[] = {0, 1, 2, 2, 1, 3};
    NiTriShape* wall = CreateTriShape(4, v.data(), nullptr, nullptr, nullptr, 2, triangles);
    wall->SetName(name);
    return wall;
}

// The player as a bare figure root standing at scene (1000, 1000, 0) of a
// terrain zone, with walls added as fixtures of the quad around it.
class PlayerSweep : public ::testing::Test {
protected:
    PlayerSweep() : region(0, 0) {
        TerrainRegion::BindAround(4096.0f, 4096.0f);
        EXPECT_EQ(CreateCollisionGroups(), 1);
        player = new NiNode();
        player->SetTranslation(1000.0f, 1000.0f, 0.0f);
        gspObjects->AddChild(player);
        RegisterFigureCollision(player, kFigureCollisionKind, 0.0f, 0, false);
        RegisterPlayerNode(player);
        fixtures = WldGetWorldNodeAt({1000.0f, 1000.0f, 0.0f}, nullptr, 1);
    }
    ~PlayerSweep() override { DestroyCollisionGroups(); }

    void AddWall(NiTriShape* wall) {
        fixtures->AddChild(wall);
        Rendering().scene->RunUpdate(0.0f, false);
        AddFixtureNode(wall);
        RefreshFixtureCollision(wall, true);
    }

    TerrainRegion region;
    ObjectRef<NiNode> player;
    NiNode* fixtures = nullptr;
};
