/*
 * Checks which displaced objects a spawn reset sends home and which it leaves where they are.
 * Objects are placed 500 units in x from their spawn points, one reset runs around a fixed centre,
 * and the positions read afterwards show who moved. The near, edge and sunk objects must return;
 * the others must stay because of distance, kind, a flag or a missing spawn point.
 */
#include "game/play/motion/spawn_reset.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/play/live_game_objects.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

namespace {

class SpawnReset : public ObjectsInWholeWorld {
protected:

    // A ground object moved 500 units in x away from its spawn point.
    std::int32_t Moved(float spawnX, float spawnY, float spawnZ, std::int16_t kind = kGroundObjectKind) {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& object = GetGameObject(id);
        object.spawnX = spawnX;
        object.spawnY = spawnY;
        object.spawnZ = spawnZ;
        object.x = spawnX + 500.0f;
        object.y = spawnY;
        // No spawn height in the test is 300, so a z of 40 or 0 afterwards shows that the reset
        // wrote it.
        object.z = 300.0f;
        MarkGameObjectInUse(id);
        return id;
    }
};

TEST_F(SpawnReset, GroundObjectsWithinTheRadiusGoBackAndTheExceptionsStay) {
    const std::int32_t near = Moved(100.0f, 0.0f, 40.0f);    // now at 600, 0
    const std::int32_t edge = Moved(0.0f, 1000.0f, 10.0f);   // now at 500, 1000: distance 1000
    const std::int32_t far = Moved(0.0f, 1001.0f, 10.0f);    // distance 1001
    const std::int32_t sunk = Moved(200.0f, 0.0f, -30.0f);   // spawn below the floor
    const std::int32_t keep = Moved(100.0f, 0.0f, 40.0f);
    GetGameObject(keep).structurePiece = 1;
    const std::int32_t local = Moved(100.0f, 0.0f, 40.0f);
    GetGameObject(local).localObject = 1;
    const std::int32_t boat = Moved(100.0f, 0.0f, 40.0f);
    GetGameObject(boat).isVehicle = 1;
    const std::int32_t creature = Moved(100.0f, 0.0f, 40.0f, kCreatureKind);
    const std::int32_t unplaced = Moved(0.0f, 0.0f, 0.0f);  // no spawn point

    // The centre is (500, 0) and the radius itself counts as inside: edge at (500, 1000) is
    // exactly 1000 away and returns, far at (500, 1001) stays.
    ResetObjectsToSpawn(500.0f, 0.0f, 1000);

    EXPECT_FLOAT_EQ(GetGameObject(near).x, 100.0f);
    EXPECT_FLOAT_EQ(GetGameObject(near).z, 40.0f);  // above the floor: left there
    EXPECT_FLOAT_EQ(GetGameObject(edge).x, 0.0f);
    EXPECT_FLOAT_EQ(GetGameObject(far).x, 500.0f);
    EXPECT_FLOAT_EQ(GetGameObject(sunk).x, 200.0f);
    EXPECT_FLOAT_EQ(GetGameObject(sunk).z, 0.0f);  // put on the floor
    // These five stand at most 100 units from the centre, unplaced right on it, so distance is not
    // what keeps them.
    for (const std::int32_t stays : {keep, local, boat, creature, unplaced})
        EXPECT_FLOAT_EQ(GetGameObject(stays).x, GetGameObject(stays).spawnX + 500.0f) << stays;
}

}  // namespace
