/*
 * Feeds hand-built housing messages to the client's protocol handlers and checks what the handlers
 * pass on to the house records and the housing windows. A test builds a big-endian payload, hands
 * it to Dispatch with a message code, and reads the recorder structs that hold the resulting
 * calls. The recorders are shared globals, so a test that dispatches several messages clears them
 * in between or compares with an earlier count. One test takes its payloads from a Python script
 * that answers frames the client built, and the last one calls ChooseRealmColour directly, without
 * the fixture.
 */
#include <string>
#include <vector>

#include "client/handlers/housing/house_updates.h"
#include "client/messages/house_messages.h"
#include "client/messages/target_messages.h"
#include "client/state/client_state.h"
#include "client/state/records/inventory_table.h"
#include "client/state/records/store_tables.h"
#include "platform/runtime/crt_rand.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/client/support/standin_answers.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/windows/housing/house_records.h"

namespace {

constexpr int kHouseExteriorItems = 9;
constexpr int kHouseState = 15;
constexpr int kHouseWindowLists = 73;
constexpr int kHouseAppearanceChoices = 74;
constexpr int kHouseInteriorPlacement = 209;
constexpr int kHouseHookpointItems = 210;

class HouseUpdates : public ProtocolTest {
protected:
    // The recorders outlive a single test, so they start over here. Without this, counts such as
    // exteriorClears would include calls made by the test before.
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        RecordedHouseRecordCalls() = HouseRecordCalls{};
        RecordedInterfaceHousingCalls() = InterfaceHousingCalls{};
    }
    // Builds the four bytes that open both item list messages: the house number in two bytes, the
    // record count and the flags. The count is written as given and not derived from the records,
    // so a caller must append exactly that many.
    static std::vector<std::uint8_t> Header(unsigned house, int count, int flags) {
        std::vector<std::uint8_t> bytes = {0, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(flags)};
        PutBig16(bytes, 0, house);
        return bytes;
    }
    // Narrows each value to one byte, so a 16-bit field has to be written as two values, high byte
    // first: 0x012C goes in as 0x01, 0x2C.
    static void Append(std::vector<std::uint8_t>& bytes, std::initializer_list<int> values) {
        for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // The length prefix is a single byte, so the text must not exceed 255 characters.
    static void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

TEST_F(HouseUpdates, StateValuesBelowTwoAreInteriorTheRestExteriorLessTwo) {
    struct Case {
        int value;
        int interior;
        int exterior;
    };
    // Value 7 is an exterior state and arrives as 7 - 2 = 5. The side a value does not belong to
    // must read -1, and clearing the recorder for each case keeps a value from the previous case
    // from hiding a wrong write.
    const Case cases[] = {{0, 0, -1}, {1, 1, -1}, {2, -1, 0}, {7, -1, 5}};
    for (const Case& c : cases) {
        RecordedHouseRecordCalls() = HouseRecordCalls{};
        std::vector<std::uint8_t> payload = {0, 0, static_cast<std::uint8_t>(c.value)};
        PutBig16(payload, 0, 12);
        Dispatch(kHouseState, payload);
        EXPECT_EQ(RecordedHouseRecordCalls().interiorValue, c.interior) << c.value;
        EXPECT_EQ(RecordedHouseRecordCalls().exteriorValue, c.exterior) << c.value;
    }
}

TEST_F(HouseUpdates, ExteriorItemsReadTheFieldsTheirFlagsAnnounce) {
    // Flag 0x80 asks for the existing exterior items to be cleared before the two records are
    // applied. A record takes 12 bytes without optional fields; the first one here adds two model
    // bytes and a scale byte and takes 15. If the handler misjudged that length, the second record
    // would start at the wrong byte and its position would not read 4.
    std::vector<std::uint8_t> payload = Header(12, 2, 0x80);
    // A 16-bit alternate model and a scale byte.
    Append(payload, {3, 0x02 | 0x04 | 0x08, 0x01, 0x02, 0x01, 0x2C, 0, 10, 0, 20, 0x08, 0x00, 75, 9, 1});
    // No model, no scale.
    Append(payload, {4, 0, 0, 0, 0, 30, 0, 40, 0, 50, 6, 2});
    Dispatch(kHouseExteriorItems, payload);
    const HouseRecordCalls& calls = RecordedHouseRecordCalls();
    EXPECT_EQ(calls.exteriorClears, 1);
    ASSERT_EQ(calls.exteriorItems, 2);
    const HouseExteriorItem& last = calls.lastExteriorItem;
    EXPECT_EQ(last.position, 4);
    EXPECT_EQ(last.objectRow, 0) << "row 0 removes the position's item";
    EXPECT_EQ(last.model, 0);
    // The second record carries no scale byte, so the handler has to supply the full scale of 100
    // itself.
    EXPECT_FLOAT_EQ(last.scale, 100.0f);
    EXPECT_EQ(last.x, 30);
    EXPECT_EQ(last.rotationKind, 2);

    // The recorder keeps just the last item, so the record with the optional fields is sent again
    // alone to be inspected. Its header flags are 0, which must leave the clear count at 0.
    RecordedHouseRecordCalls() = HouseRecordCalls{};
    std::vector<std::uint8_t> first = Header(12, 1, 0);
    Append(first, {3, 0x02 | 0x04 | 0x08, 0x01, 0x02, 0x01, 0x2C, 0, 10, 0, 20, 0x08, 0x00, 75, 9, 1});
    Dispatch(kHouseExteriorItems, first);
    const HouseExteriorItem& item = RecordedHouseRecordCalls().lastExteriorItem;
    EXPECT_EQ(item.objectRow, 0x0102);
    // The low 16 bits hold the model from the payload and bit 16 marks it as alternate, giving 300
    // + 65536 = 65836.
    EXPECT_EQ(item.model, 0x012C | (1 << 16));
    EXPECT_EQ(item.heading, 0x0800);
    EXPECT_FLOAT_EQ(item.scale, 75.0f);
    EXPECT_EQ(item.value, 9);
    EXPECT_EQ(item.house, 12);
    EXPECT_EQ(RecordedHouseRecordCalls().exteriorClears, 0);

    // Dropping the final byte leaves 14 bytes where the record's flags call for 15. The handler
    // has to notice this before it reports the item.
    const std::vector<std::uint8_t> cut(first.begin(), first.end() - 1);
    RecordedHouseRecordCalls() = HouseRecordCalls{};
    Dispatch(kHouseExteriorItems, cut);
    EXPECT_EQ(RecordedHouseRecordCalls().exteriorItems, 0) << "a record past the payload refuses the message";
}

TEST_F(HouseUpdates, HookpointRotationKindsBecomeDegrees) {
    std::vector<std::uint8_t> payload = Header(5, 4, 0x81);
    // A hookpoint record is five bytes: a number, a 16-bit object row, a rotation kind and a
    // closing value. The last of the four is {4, 0, 0, 2, 7}, so with house 5 in front it is
    // recorded as 5, 4, row 0, 0 degrees, 7. The 1 at the end matches the low bit of the header
    // flags 0x81, while 0x80 causes the clear.
    Append(payload, {1, 0, 9, 0, 7, 2, 0, 9, 1, 7, 3, 0, 9, 3, 7, 4, 0, 0, 2, 7});
    Dispatch(kHouseHookpointItems, payload);
    const HouseRecordCalls& calls = RecordedHouseRecordCalls();
    EXPECT_EQ(calls.interiorClears, 1);
    EXPECT_EQ(calls.hookpointItems, 4);
    const int last[] = {5, 4, 0, 0, 7, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(calls.lastHookpoint[i], last[i]) << i;

    // The kinds do not follow a simple multiple of 90, so each is sent alone and its angle
    // compared: kind 0 is 180 degrees and kind 2 is 0.
    const int degrees[][2] = {{0, 180}, {1, 270}, {3, 90}, {2, 0}};
    for (const auto& d : degrees) {
        std::vector<std::uint8_t> one = Header(5, 1, 0);
        Append(one, {1, 0, 9, d[0], 7});
        Dispatch(kHouseHookpointItems, one);
        EXPECT_EQ(RecordedHouseRecordCalls().lastHookpoint[3], d[1]) << d[0];
    }
}

TEST_F(HouseUpdates, InteriorPlacementUnpacksTheModelAndNegatesTheHeight) {
    std::vector<std::uint8_t> payload(29, 0);
    PutBig16(payload, 0, 8);
    PutBig16(payload, 2, 40);
    // Both coordinates exceed 65535, so a handler that read them as 16-bit values would fail here.
    PutBig32(payload, 4, 70000);
    PutBig32(payload, 8, 80000);
    PutBig16(payload, 12, 3);
    PutBig16(payload, 16, 0x0F);
    // Three fields share this word: the part in the low 7 bits, the variant in the next 2 and the
    // colour from bit 9 up. The value is 2560 + 256 + 17 = 2833. The colour's alternate bit comes
    // from bit 3 of the flag word 0x0F, which leaves 7 as the flags.
    PutBig16(payload, 18, (5 << 9) | (2 << 7) | 17);
    payload[20] = 6;
    // The fixed part is 28 bytes, so the spare byte goes and the name's length lands at offset 28.
    payload.pop_back();
    AppendText(payload, "Chair");
    Dispatch(kHouseInteriorPlacement, payload);
    const HouseInteriorPlacement& p = RecordedHouseRecordCalls().lastPlacement;
    ASSERT_EQ(RecordedHouseRecordCalls().placements, 1);
    EXPECT_EQ(p.height, -40);
    EXPECT_EQ(p.x, 70000u);
    EXPECT_EQ(p.part, 17);
    EXPECT_EQ(p.variant, 2);
    EXPECT_EQ(p.colour, 5 | 0x80) << "flag bit 3 is the colour's alternate bit";
    EXPECT_EQ(p.flags, 7);
    EXPECT_STREQ(p.name, "Chair");

    payload[20] = 0;
    Dispatch(kHouseInteriorPlacement, payload);
    EXPECT_EQ(RecordedHouseRecordCalls().placements, 1) << "item kind 0 places nothing";
}

TEST_F(HouseUpdates, WindowListsAreCutToTheirSizesAndTheSecondFollowsTheKeptFirst) {
    // The counts announce 9 and 30 entries, but the payload holds just the 7 and 28 that the lists
    // keep. The handler must cut the first count before reading, because the second list begins
    // right after the seventh entry.
    std::vector<std::uint8_t> payload = {0, 0, 9, 30, 1, 2, 3, 4, 5, 6};
    PutBig16(payload, 0, 99);
    for (int i = 0; i < 7; ++i) {
        Append(payload, {i, 0});
        AppendText(payload, "first" + std::to_string(i));
    }
    for (int i = 0; i < 28; ++i) {
        Append(payload, {i, 1});
        AppendText(payload, i == 0 ? std::string(40, 'n') : "second");
    }
    Dispatch(kHouseWindowLists, payload);
    const InterfaceHousingCalls& calls = RecordedInterfaceHousingCalls();
    ASSERT_EQ(calls.listCalls, 1);
    EXPECT_EQ(calls.lists.value, 99);
    EXPECT_EQ(calls.lists.firstCount, 7);
    EXPECT_EQ(calls.lists.secondCount, 28);
    EXPECT_STREQ(calls.lists.first[6].name, "first6");
    EXPECT_EQ(calls.lists.second[0].second, 1);
    // The 40-character name is cut to 31 characters, yet its full length must be skipped for the
    // following entries to line up.
    EXPECT_EQ(std::string(calls.lists.second[0].name), std::string(31, 'n'));
    EXPECT_EQ(calls.lists.values[5], 6);
}

TEST_F(HouseUpdates, AppearanceChoicesMapPartsAndPickTheRealmsColour) {
    Client().choice.currentRealm = 3;
    std::vector<std::uint8_t> payload = {1, 2};
    Append(payload, {167, 5, 6, 7});
    // The last byte packs the levels 3, 1 and 2. For realm 3 the first one leads both others, so
    // the choice gets level 3 and colour 0. The next record packs 1, 2 and 2, a tie settled by a
    // toss, so just its part is checked.
    Append(payload, {173, 1, 0, (3 << 4) | (1 << 2) | 2});
    Append(payload, {178, 1, 0, (1 << 4) | (2 << 2) | 2});
    Dispatch(kHouseAppearanceChoices, payload);
    const HouseAppearanceLists& lists = RecordedInterfaceHousingCalls().appearance;
    ASSERT_EQ(lists.currentCount, 1);
    EXPECT_EQ(lists.current[0].part, 16);
    EXPECT_EQ(lists.current[0].opacity, 100);
    ASSERT_EQ(lists.choiceCount, 2);
    EXPECT_EQ(lists.choices[0].part, 0) << "part code 173 maps to 0";
    EXPECT_EQ(lists.choices[0].third, 3);
    EXPECT_EQ(lists.choices[0].second, 0);
    EXPECT_EQ(lists.choices[1].part, 33);

    std::vector<std::uint8_t> tooMany = {21, 0};
    const int calls = RecordedInterfaceHousingCalls().appearanceCalls;
    Dispatch(kHouseAppearanceChoices, tooMany);
    EXPECT_EQ(RecordedInterfaceHousingCalls().appearanceCalls, calls);
}

// The stand-in's cottage garden (tools/standin_service/house_records.py)
// answers the frames the client builds: the garden button's code 0, a
// placement of the backpack's planter (code 12) and its removal (code 13).
TEST_F(HouseUpdates, TheStandinsGardenAnswersTheClientsPlacementAndRemoval) {
    // These are constexpr so that the lambdas below can use them without a capture.
    constexpr int kHouse = 21;
    constexpr int kPlanterSlot = 43;
    constexpr int kPoint = 17;
    const std::string button = SentHex(0, [] { SendMsg0(kHouse, 0); });
    const std::string place = SentHex(12, [] { SendMsg12(kPlanterSlot, kHouse, kPoint, 3); });
    const std::string remove = SentHex(13, [] { SendMsg13(kPoint, kHouse, 0); });
    ASSERT_FALSE(button.empty() || place.empty() || remove.empty());
    // The garden keeps its state between calls, so the order matters: button, placement, the same
    // placement again, then removal. The repeated placement must produce an empty line.
    const std::vector<std::string> answers = RunStandinScript(R"(import house_records as h
garden = h.Garden()
button, place, remove = (bytes.fromhex(a) for a in sys.argv[2:5])
for answers in ([h.backpack_change(h.PLANTER_SLOT, h.planter_record())], garden.answers(h.TARGET, button),
                garden.answers(h.GARDEN_PLACEMENT, place), garden.answers(h.GARDEN_PLACEMENT, place),
                garden.answers(h.GARDEN_REMOVAL, remove)):
    print(" ".join("%d:%s" % (code, payload.hex()) for code, payload in answers))
)",
                                                              button + " " + place + " " + remove);
    ASSERT_EQ(answers.size(), 5u);
    // This is a reference into the live table, so the later checks see what each dispatched answer
    // did to the slot.
    const ItemRecord& planter = Inventory().inventory[kPlanterSlot];
    DispatchStandinAnswer(answers[0]);
    EXPECT_STREQ(planter.name, "Flower Planter");
    EXPECT_EQ(planter.values[4] & 0x3F, 49) << "a garden item";
    EXPECT_EQ(planter.objectRow, 4);

    DispatchStandinAnswer(answers[1]);
    const StoreEntry& offered = Stores().store[0];
    EXPECT_TRUE(offered.used);
    EXPECT_STREQ(offered.name, "Flower Planter");
    EXPECT_EQ(RecordedHouseRecordCalls().interiorClears, 1) << "the whole garden, cleared first";
    EXPECT_EQ(RecordedHouseRecordCalls().hookpointItems, 3);
    EXPECT_EQ(RecordedHouseRecordCalls().exteriorValue, 1) << "the lights word ends the update";

    RecordedHouseRecordCalls() = HouseRecordCalls{};
    DispatchStandinAnswer(answers[2]);
    EXPECT_EQ(planter.name[0], '\0') << "the planter left the backpack";
    // The new item has number 3, after the three already shown. Rotation kind 3 from the placement
    // frame becomes 90 degrees.
    const int placed[] = {kHouse, 3, 4, 90, kPoint, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RecordedHouseRecordCalls().lastHookpoint[i], placed[i]) << i;
    EXPECT_EQ(RecordedHouseRecordCalls().exteriorValue, 1);
    EXPECT_TRUE(answers[3].empty()) << "the planter is no longer in the backpack";

    RecordedHouseRecordCalls() = HouseRecordCalls{};
    DispatchStandinAnswer(answers[4]);
    EXPECT_STREQ(planter.name, "Flower Planter") << "the planter is back";
    // Removal reuses number 3 with object row 0, and the 180 degrees are what rotation kind 0
    // gives.
    const int removed[] = {kHouse, 3, 0, 180, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RecordedHouseRecordCalls().lastHookpoint[i], removed[i]) << i;
}

TEST(RealmColour, FirstMustLeadBothElseTheLargerOfTheOthersElseAToss) {
    // Packs three levels as the handler receives them: a from bit 4 up, b in bits 2 and 3, c in
    // bits 0 and 1. Levels above 3 would spill into a neighbour.
    auto levels = [](int a, int b, int c) { return (a << 4) | (b << 2) | c; };
    struct Case {
        int levels;
        int realm;
        int level;
        int colour;
    };
    const Case cases[] = {
        {levels(3, 1, 2), 3, 3, 0},  // realm 3 leads with A
        {levels(1, 3, 2), 2, 3, 1},  // realm 2 leads with B
        {levels(1, 2, 3), 1, 3, 2},  // realm 1 leads with C
        {levels(2, 1, 2), 3, 2, 2},  // A only ties with C and exceeds B: C
        {levels(1, 2, 0), 3, 2, 1},  // B beats C
        {levels(3, 0, 1), 9, 3, 0},  // another realm counts as realm 1: C, B, A; A is larger
    };
    for (const Case& c : cases) {
        const RealmColour picked = ChooseRealmColour(c.levels, c.realm);
        EXPECT_EQ(picked.level, c.level) << c.levels << " realm " << c.realm;
        EXPECT_EQ(picked.colour, c.colour) << c.levels << " realm " << c.realm;
    }
    // B and C equal and not below A: either, over enough picks both.
    bool sawB = false, sawC = false;
    // A fixed seed makes the 64 tosses repeat from run to run, so the check that both colours turn
    // up cannot fail by chance on one run and pass on another.
    CrtSrand(3);
    for (int i = 0; i < 64; ++i) {
        const RealmColour picked = ChooseRealmColour(levels(1, 2, 2), 3);
        EXPECT_EQ(picked.level, 2);
        sawB = sawB || picked.colour == 1;
        sawC = sawC || picked.colour == 2;
    }
    EXPECT_TRUE(sawB && sawC);
}

}  // namespace
