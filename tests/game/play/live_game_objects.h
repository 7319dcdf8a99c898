#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/whole_world_zone.h"

// A fresh game-object table for each test, with a helper that makes an
// object of a kind and marks it in use.
class LiveGameObjects : public ::testing::Test {
protected:
    void SetUp() override { InitGameObjectTable(); }
    void TearDown() override { FreeGameObjectTable(); }

    static std::int32_t MakeLive(std::int16_t kind) {
        const std::int32_t id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        return id;
    }
};

// A fresh game-object table in a zone that holds every point of the world.
class ObjectsInWholeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        PlaceWholeWorldZone();
    }
    void TearDown() override {
        ResetZoneWorld(0);
        FreeGameObjectTable();
    }
};
