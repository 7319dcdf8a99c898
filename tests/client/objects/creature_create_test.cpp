/*
 * Feeds creature messages, code 218, through Dispatch and checks the game object that results: its
 * appearance, names, size, effects and zone. Creation reads the monster table and the current
 * region, so a test sets these before it dispatches. The object is looked up again by its server
 * id after a new creation instead of reusing an old slot. The last test also uses movement (161)
 * and removal (162) messages to follow the requests the client sends for objects it doesn't know.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "game/world/zones/zone_coordinates.h"
#include "tests/client/objects/object_payloads.h"
#include "tests/client/child_process.h"
#include "tests/client/support/sent_frames.h"

namespace {

using CreatureCreate = ObjectMessageTest;

constexpr int kMonster = 77;

// Gathers fields of different names into two arrays so that they can be checked in loops. The
// expected arrays in the tests must follow the order used in AppearanceOf.
struct Appearance {
    int values[6];
    int indices[6];
};

Appearance AppearanceOf(const GameObject& o) {
    return {{o.playerAppearance[0], o.playerAppearance[1], o.playerAppearance[2], o.playerAppearance[3],
             static_cast<int>(o.playerHairStyle), o.appearanceNibble},
            {o.appearanceA, o.appearanceC, o.appearanceD, o.appearanceE, o.appearanceF, o.colourScheme}};
}

TEST_F(CreatureCreate, AppearanceComesFromTheName) {
    Dispatch(218, CreaturePayload(300, kMonster, ""));
    const Appearance empty = AppearanceOf(GetGameObject(FindObjectByServerId(300)));
    // An empty name leaves the defaults: 4 for the values and 0 for the indices.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(empty.values[i], 4) << "value " << i + 1;
        EXPECT_EQ(empty.indices[i], 0) << "index " << i;
    }

    // Uses the same server id again, so this also shows that a new creation replaces the earlier
    // appearance.
    Dispatch(218, CreaturePayload(300, kMonster, "Wolf"));
    const Appearance wolf = AppearanceOf(GetGameObject(FindObjectByServerId(300)));
    const int values[6] = {5, 7, 4, 7, 4, 4};
    const int indices[6] = {7, 7, 3, 0, 4, 12};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wolf.values[i], values[i]) << "value " << i + 1;
        EXPECT_EQ(wolf.indices[i], indices[i]) << "index " << i;
    }

    // With 3 in this column the indices are 0 whatever the name, while the values still come from
    // the name. It must be set before the dispatch, since the row is read on creation.
    MonsterRecordTable()[kMonster].column[98] = 3;
    Dispatch(218, CreaturePayload(300, kMonster, "Wolf"));
    const Appearance horse = AppearanceOf(GetGameObject(FindObjectByServerId(300)));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(horse.values[i], values[i]) << "value " << i + 1;
        EXPECT_EQ(horse.indices[i], 0) << "index " << i;
    }
}

// The demo session's script (tools/standin_service) sends its creatures as
// code 218; the client must read their names from it.
TEST_F(CreatureCreate, TheDemoWorldScriptsCreaturesArriveWithTheirNames) {
    TemporaryFolder folder;
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                "/tools/standin_service/demo_world.py --udp-port 10623 --seconds 1 > " +
                                folder.File("world.json");
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string script = folder.Read("world.json");
    const std::string step = "\"code\": 218, \"payload\": \"";
    std::vector<std::string> names;
    // Searches the text without parsing the JSON, so it relies on the exact spacing and key order
    // of the script's output.
    for (std::size_t at = script.find(step); at != std::string::npos; at = script.find(step, at + 1)) {
        const std::size_t start = at + step.size();
        const std::string hex = script.substr(start, script.find('"', start) - start);
        std::vector<std::uint8_t> payload;
        // Turns two hex digits into one byte, so 2c gives 44. The condition i + 1 < size leaves
        // out a single digit at the end.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            payload.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        Dispatch(218, payload);
        // The first two bytes are the server id, high byte first: 0x01 0x2C gives 300.
        const int object = FindObjectByServerId(static_cast<int>(payload[0] << 8 | payload[1]));
        ASSERT_GT(object, 0);
        char name[kGameObjectNameSize];
        char guild[kGameObjectNameSize];
        GetGameObjectName(kObjectName, object, name, sizeof name);
        GetGameObjectName(kGuildName, object, guild, sizeof guild);
        names.push_back(name);
        EXPECT_STREQ(guild, "") << name;
    }
    // Compares the whole list, so a creature that is missing, added or out of order in the script
    // fails the test.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Grey Wolf", "Marsh Toad", "Old Boar", "Tobin the Trader", "Rowan", "Vault Keeper",
                                        "Ember"}));
}

TEST_F(CreatureCreate, MonsterRowGivesSizeModelAndRegionAppearance) {
    MonsterRecord& row = MonsterRecordTable()[kMonster];
    row.column[3] = 210;
    row.column[14] = 90;
    row.column[38] = 6;
    row.column[93] = 1;
    row.column[99] = 17;
    row.column[100] = 18;
    // The high bit sent with the monster number is not part of it, so monsterId is still 77. The
    // 60 sent becomes a scale of 120 percent: the row's 90 gives a size of 90 * 120 / 100 = 108,
    // and the radius is a third of that, 36.
    Dispatch(218, CreaturePayload(301, kMonster | 0x8000, "Bear", 60));
    GameObject& o = GetGameObject(FindObjectByServerId(301));
    EXPECT_EQ(o.kind, kCreatureKind);
    EXPECT_EQ(o.monsterId, kMonster);
    EXPECT_EQ(o.terrainOnly, 1);
    EXPECT_EQ(o.freeVertical, 1);
    EXPECT_EQ(o.scalePercent, 120);
    EXPECT_EQ(o.size, 108);
    EXPECT_EQ(o.radius, 36);
    EXPECT_EQ(o.nifModel, 210);
    EXPECT_EQ(o.specialFigure, 1);
    EXPECT_EQ(o.figureTextureA, 17u);
    EXPECT_EQ(o.figureTextureB, 18u);
    EXPECT_EQ(o.stepHeight, 128);
    EXPECT_EQ(o.groundClamped, 1);
    EXPECT_EQ(o.colourVariant, 0);

    // The row's column 38 holds 6, but the colour variant was 0 before; it is used once the
    // current region is 27. The region has to be set before the creature is created again.
    Client().choice.currentRegion = 27;
    Dispatch(218, CreaturePayload(301, kMonster, "Bear"));
    EXPECT_EQ(GetGameObject(FindObjectByServerId(301)).colourVariant, 6);
}

TEST_F(CreatureCreate, MapMarkerAttachesEffectGroup87) {
    Dispatch(218, CreaturePayload(302, kMonster, "Guard", 0, 0x08));
    const int marked = FindObjectByServerId(302);
    EXPECT_EQ(GetGameObject(marked).creatureFlag3, 1);
    // Counts the slots instead of stopping at the first match, so a group attached twice would
    // fail too.
    int groups = 0;
    for (int slot = 0; slot < kEffectGroupSlots; ++slot) {
        groups += AttachedEffectGroup(marked, slot) == 87 ? 1 : 0;
    }
    EXPECT_EQ(groups, 1);

    // Creating the same id without the flag must leave no effect group behind from the marked
    // creature.
    Dispatch(218, CreaturePayload(302, kMonster, "Guard"));
    const int plain = FindObjectByServerId(302);
    for (int slot = 0; slot < kEffectGroupSlots; ++slot) {
        EXPECT_EQ(AttachedEffectGroup(plain, slot), 0);
    }
}

TEST_F(CreatureCreate, MarkerAtTheFarEdgeOfTheWorldKeepsItsZoneUnitsInRange) {
    std::vector<std::uint8_t> payload = CreaturePayload(304, kMonster, "Scout", 0, 0x08);
    // Sets both four-byte coordinates to 0xFFFFFFFF, or 4294967295, the largest they can carry.
    for (int offset : {8, 12}) {
        payload[offset] = payload[offset + 1] = payload[offset + 2] = payload[offset + 3] = 0xFF;
    }
    Dispatch(218, payload);
    // No zone holds a point beyond the world: the object leaves the world at
    // once, and such a point's zone units are 0.
    EXPECT_EQ(FindObjectByServerId(304), 0);
    // This is beyond the range of a 32-bit int, and converting such a float, or a NaN, straight to
    // int is undefined in C++. The zone functions must return 0 instead.
    const float far = 4.29e9f;
    EXPECT_EQ(WldWorldToZoneX(far, far), 0);
    EXPECT_EQ(WldWorldToZoneY(-far, -far), 0);
    EXPECT_EQ(WldWorldToZoneX(std::nanf(""), 0.0f), 0);
}

TEST_F(CreatureCreate, CreationForgetsTheObjectRequest) {
    std::vector<std::uint8_t> movement(24);
    // The movement names object 303, which the client doesn't know, so it asks for it. The second
    // movement must not ask again.
    PutBig16(movement, 16, 303);
    Dispatch(161, movement);
    Dispatch(161, movement);
    EXPECT_EQ(TakeSentFrames().size(), 1u);

    Dispatch(218, CreaturePayload(303, kMonster, "Rat"));
    // 0x012F is 303, so this removes the creature. The next movement meets an unknown object again
    // and must send a new request; if creation had not cleared the remembered one, nothing would
    // be sent.
    Dispatch(162, {0x01, 0x2F, 0, 1});
    Dispatch(161, movement);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 190);
}

}  // namespace
