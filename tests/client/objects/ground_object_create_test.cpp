/*
 * Feeds the two ground object messages, codes 217 and 18, through Dispatch and checks the objects
 * they create. Tests fill the proxy regions, options or object rows first, because creation reads
 * them. Table cases mostly reuse one server id, so a message replaces the object of the case
 * before; a moving object of the same row is the exception and is kept. Code 162 removes an object
 * where one left over would spoil the next check.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/state/object_lookups.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "game/world/zones/zone_proxies.h"
#include "tests/client/objects/object_payloads.h"

namespace {

using GroundObjectCreate = ObjectMessageTest;

TEST_F(GroundObjectCreate, DoorRegionsGoToTheirProxyUnlessTheyAreOwnRegions) {
    // A door id is its region times 1000000 plus a remainder. 750000123 is region 750 and
    // remainder 123, so code 18 stores 760000123 through the proxy, while code 217 keeps region
    // 750 as it is. Region 12 goes to 20 for both codes, and region 13 has no proxy and stays.
    WldSetProxyRegion(750, 760);
    WldSetProxyRegion(12, 20);
    struct Case {
        int code;
        std::uint32_t sent;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {217, 750000123, 750000123},
        {18, 750000123, 760000123},
        {217, 12000045, 20000045},
        {18, 12000045, 20000045},
        {217, 13000045, 13000045},
    };
    for (const Case& c : cases) {
        Dispatch(c.code, GroundObjectPayload(c.code, 500, 10, 1, "Door", 0, c.sent));
        EXPECT_EQ(GetGameObject(FindObjectByServerId(500)).doorId, c.stored) << "code " << c.code << " id " << c.sent;
    }
    // A message without a door id must store 0 and not keep the id from the last case.
    Dispatch(217, GroundObjectPayload(217, 500, 10, 1, "Door"));
    EXPECT_EQ(GetGameObject(FindObjectByServerId(500)).doorId, 0u);
}

TEST_F(GroundObjectCreate, HiddenGravesAreOnlyThoseOfOtherPlayers) {
    // Makes Hero the player's own name, so a grave bearing it must be shown even with the option
    // on.
    std::strcpy(names_.name, "Hero");
    struct Case {
        bool option;
        unsigned model;
        const char* name;
        bool shown;
    };
    // Model 203 is hidden without the words Grave of in its name, while 41 is shown even with
    // them, so the words alone don't decide. With the option off, model 40 is shown as well.
    const Case cases[] = {
        {true, 40, "Grave of Villain", false},
        {true, 203, "Villain", false},
        {true, 204, "Grave of Hero", true},
        {true, 41, "Grave of Villain", true},
        {false, 40, "Grave of Villain", true},
    };
    for (const Case& c : cases) {
        SetHideGravesOption(c.option);
        Dispatch(217, GroundObjectPayload(217, 510, c.model, 1, c.name));
        EXPECT_EQ(FindObjectByServerId(510) > 0, c.shown) << c.model << " " << c.name;
        // 0x01FE is 510. Without the removal, an object shown in one case could still be found in
        // the next, which may expect none.
        Dispatch(162, {0x01, 0xFE, 0, 1});
    }
}

TEST_F(GroundObjectCreate, FigureModelFromTheObjectRow) {
    // Code 217 takes the figure from column 96 unless that is -1, then from column 3: row 5 gives
    // 301 and row 6 gives 302. Code 18 takes column 3, so row 5 gives 300.
    ObjectRecordTable()[5].column[3] = 300;
    ObjectRecordTable()[5].column[96] = 301;
    ObjectRecordTable()[6].column[3] = 302;
    ObjectRecordTable()[6].column[96] = -1;
    struct Case {
        int code;
        unsigned row;
        int figure;
        int objectRow;
    };
    // Row 65535 means no figure at all. Rows 0 and 4500 fall back to figure 1, and in these three
    // cases objectRow is 0.
    const Case cases[] = {
        {217, 65535, 0, 0}, {217, 4500, 1, 0}, {217, 0, 1, 0},   {217, 5, 301, 5},
        {217, 6, 302, 6},   {18, 5, 300, 5},   {18, 65535, 0, 0},
    };
    for (const Case& c : cases) {
        Dispatch(c.code, GroundObjectPayload(c.code, 520, 10, c.row, "Thing"));
        const GameObject& o = GetGameObject(FindObjectByServerId(520));
        EXPECT_EQ(o.nifModel, c.figure) << "code " << c.code << " row " << c.row;
        EXPECT_EQ(o.objectRow, c.objectRow) << "code " << c.code << " row " << c.row;
        EXPECT_EQ(o.size, 50);
        EXPECT_EQ(o.opacity, 100);
    }
}

TEST_F(GroundObjectCreate, ModelsFlagsAndPositions) {
    std::vector<std::uint8_t> payload = GroundObjectPayload(217, 530, 300, 1, "Cart", 0x80 | 0x20 | 0x08 | 0x04 | 0x01);
    // For code 217 this byte can extend the model code: model 300 becomes 300 + 65536 = 65836.
    // Model 200 further down gets the same byte and stays 200.
    payload[20] = 0x02;
    Dispatch(217, payload);
    const GameObject& o = GetGameObject(FindObjectByServerId(530));
    EXPECT_EQ(o.modelCode, 300u | 0x10000u);
    EXPECT_EQ(o.realm, 2);
    EXPECT_EQ(o.terrainOnly, 1);
    EXPECT_EQ(o.freeVertical, 1);
    EXPECT_EQ(o.groundClamped, 0);
    EXPECT_EQ(o.graveFlagA, 1);
    EXPECT_EQ(o.graveFlagB, 1);
    EXPECT_EQ(o.stackFlag, 1);
    EXPECT_FLOAT_EQ(o.x, 3000.0f);
    EXPECT_FLOAT_EQ(o.spawnY, 4000.0f);
    EXPECT_FLOAT_EQ(o.z, 1000.0f);

    payload = GroundObjectPayload(217, 531, 200, 1, "Flag");
    payload[20] = 0x02;
    Dispatch(217, payload);
    EXPECT_EQ(GetGameObject(FindObjectByServerId(531)).modelCode, 200u);

    payload = GroundObjectPayload(18, 532, 300, 1, "Banner", 0x10 | 0x40 | 0x08);
    // In code 18 the bytes at offset 20 carry the emblem and not a part of the model. Together
    // with the bit in byte 27 they give 77 + 65536 = 65613, and the model stays 300.
    PutBig16(payload, 20, 77);
    payload[27] = 0x01;
    Dispatch(18, payload);
    const GameObject& e = GetGameObject(FindObjectByServerId(532));
    EXPECT_EQ(e.modelCode, 300u);
    EXPECT_EQ(e.emblemCode, 77u | 0x10000u);
    EXPECT_EQ(e.realm, 3);
    EXPECT_EQ(e.graveFlagA, 0);
    EXPECT_EQ(e.graveFlagB, 1);
    EXPECT_EQ(e.groundClamped, 1);
}

TEST_F(GroundObjectCreate, CarriedObjectsSitOnAKnownCarrier) {
    // The carrier has to exist before the passenger arrives, since the passenger's message refers
    // to it by server id.
    Dispatch(217, GroundObjectPayload(217, 540, 10, 1, "Ship", 0x02));
    const int ship = FindObjectByServerId(540);
    std::vector<std::uint8_t> passenger = GroundObjectPayload(217, 541, 10, 1, "Crate", 0x40);
    // With flag 0x40 the position fields hold the carrier and the seat. The seat is the low 16
    // bits, so 0x00070003 gives seat 3. vehicleId stores the client's own object number for the
    // ship, not 540.
    PutBig32(passenger, 8, 540);
    PutBig32(passenger, 12, 0x00070003);
    Dispatch(217, passenger);
    const GameObject& crate = GetGameObject(FindObjectByServerId(541));
    EXPECT_EQ(crate.vehicleId, ship);
    EXPECT_EQ(crate.seatIndex, 3);
    EXPECT_FLOAT_EQ(crate.x, 3000.0f);

    // No object has server id 999, so the crate ends up without a carrier and with x at 0.
    PutBig32(passenger, 8, 999);
    Dispatch(217, passenger);
    const GameObject& lost = GetGameObject(FindObjectByServerId(541));
    EXPECT_EQ(lost.vehicleId, 0);
    EXPECT_FLOAT_EQ(lost.x, 0.0f);
}

TEST_F(GroundObjectCreate, AKnownMovingObjectOfTheSameRowIsKept) {
    for (const int code : {217, 18}) {
        Dispatch(code, GroundObjectPayload(code, 550, 10, 7, "Boat", 0x02));
        const int boat = FindObjectByServerId(550);
        // Marks the object with a position no message sends. If x is still 123 after the same
        // message comes again, the object was kept; if it is back at 3000, the object was built
        // anew, as happens when the row changes to 8.
        GetGameObject(boat).x = 123.0f;
        Dispatch(code, GroundObjectPayload(code, 550, 10, 7, "Boat", 0x02));
        EXPECT_EQ(FindObjectByServerId(550), boat) << "code " << code;
        EXPECT_FLOAT_EQ(GetGameObject(boat).x, 123.0f) << "code " << code;

        Dispatch(code, GroundObjectPayload(code, 550, 10, 8, "Boat", 0x02));
        EXPECT_EQ(GetGameObject(FindObjectByServerId(550)).objectRow, 8) << "code " << code;
        EXPECT_FLOAT_EQ(GetGameObject(FindObjectByServerId(550)).x, 3000.0f) << "code " << code;
        // 0x0226 is 550, so the round for the next code starts with the boat unknown.
        Dispatch(162, {0x02, 0x26, 0, 1});
    }
}

}  // namespace
