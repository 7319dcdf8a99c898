/*
 * Drives the merchant page and market result handlers with hand-built payloads and checks both the
 * stored tables and what the interface was told to show. StorePayload and MarketPayload encode the
 * records, Dispatch runs the handler, and the results are read from Stores(), the recorded store
 * and highlight calls, and the frames sent. Those tables and recorders are global, so SetUp resets
 * them before each case. The last test takes its answers from a Python market script instead of
 * the payload builders.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/handlers/trade/store_pages.h"
#include "client/messages/house_messages.h"
#include "client/state/client_state.h"
#include "client/state/records/store_tables.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/client/support/standin_answers.h"
#include "tests/support/fresh_player_session.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_store.h"

namespace {

constexpr int kStorePage = 23;
constexpr int kMarketResults = 31;

// The numbers in value5 and value7 are not byte offsets: StorePayload puts them at bytes 5 and 6
// of the record. Merchant pages show value7 and house stores value5.
struct StoreRecord {
    int index;
    int price;
    int objectRow;
    std::string name;
    int value5 = 0;
    int value7 = 0;
};

// A four-byte head holds the count, kind and page, then each record has 16 fixed bytes followed by
// its name. Nothing is range-checked here, so the refusal test can build bad pages and indices
// with the same function. Count, index and name length are single bytes and wrap above 255.
std::vector<std::uint8_t> StorePayload(int kind, int page, const std::vector<StoreRecord>& records) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(records.size()), static_cast<std::uint8_t>(kind),
                                       static_cast<std::uint8_t>(page), 0};
    for (const StoreRecord& r : records) {
        std::vector<std::uint8_t> record(16, 0);
        record[0] = static_cast<std::uint8_t>(r.index);
        record[5] = static_cast<std::uint8_t>(r.value5);
        record[6] = static_cast<std::uint8_t>(r.value7);
        PutBig32(record, 9, static_cast<std::uint32_t>(r.price));
        PutBig16(record, 13, static_cast<unsigned>(r.objectRow));
        record[15] = static_cast<std::uint8_t>(r.name.size());
        record.insert(record.end(), r.name.begin(), r.name.end());
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

struct MarketRecord {
    int index;
    int price;
    std::string name;
    int value2 = 0;
    int value3 = 0;
    int value5 = 0;
};

// The records differ from the store's: 26 fixed bytes, with the price at 21 and the name length at
// 25. Each record carries object row 7, which is why market rows are expected to show model 321.
// The number of the first row travels in the head's last byte, so it can be at most 255.
std::vector<std::uint8_t> MarketPayload(int first, const std::vector<MarketRecord>& records) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(records.size()), 0, 0,
                                       static_cast<std::uint8_t>(first)};
    for (const MarketRecord& r : records) {
        std::vector<std::uint8_t> record(26, 0);
        record[0] = static_cast<std::uint8_t>(r.index);
        record[2] = static_cast<std::uint8_t>(r.value2);
        record[3] = static_cast<std::uint8_t>(r.value3);
        record[5] = static_cast<std::uint8_t>(r.value5);
        PutBig16(record, 13, 7);
        PutBig32(record, 21, static_cast<std::uint32_t>(r.price));
        record[25] = static_cast<std::uint8_t>(r.name.size());
        record.insert(record.end(), r.name.begin(), r.name.end());
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

class StorePages : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Stores() = StoreTables{};
        FreshPlayerSession();
        RecordedInterfaceStoreCalls() = InterfaceStoreCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        ObjectRecordTable()[7].column[ObjectRecord::kBaseModelColumn] = 321;
        // Row 904 is where object row 5000 lands once cut to ten bits. Its model differs from row
        // 7's, so a wrong row shows up as a wrong model.
        ObjectRecordTable()[904].column[ObjectRecord::kBaseModelColumn] = 654;
    }
    void TearDown() override {
        // The record table outlives the test, so the two rows changed in SetUp are emptied again
        // here.
        ObjectRecordTable()[7] = ObjectRecord{};
        ObjectRecordTable()[904] = ObjectRecord{};
        ProtocolTest::TearDown();
    }
    static std::string Line(int i) { return RecordedInterfaceStoreCalls().lastPage.lines[i].text; }
};

TEST_F(StorePages, MerchantPageKeepsEntriesAtTheirIndexAndPricesThemByKind) {
    struct Case {
        int kind;
        int price;
        const char* line;
    };
    // Money prices split into 100 c to the s, 100 s to the g and 1000 g to the p: 12345678 is 1p
    // (10000000) + 234g (2340000) + 56s (5600) + 78c. Parts that are zero are left out, so 100
    // reads 1s, and a price of 0 reads FREE. The other kinds print the bare number with their own
    // unit.
    const Case cases[] = {
        {0, 12345678, "Sword [1p 234g 56s 78c]"},
        {0, 0, "Sword [FREE]"},
        {0, 100, "Sword [1s]"},
        {1, 40, "Sword [40 bp]"},
        {12, 40, "Sword [40 bp]"},
        {13, 40, "Sword [40 gbp]"},
        {2, 3, "Sword [3 x]"},
    };
    for (const Case& c : cases) {
        Dispatch(kStorePage, StorePayload(c.kind, 2, {{4, c.price, 7, "Sword", 0, 9}}));
        const InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
        EXPECT_EQ(calls.lastStoreWindow, 5) << c.kind;
        EXPECT_EQ(Line(4), c.line) << c.kind;
        EXPECT_EQ(calls.lastPage.lines[4].model, 321);
        EXPECT_EQ(calls.lastPage.lines[4].value, 9);
        EXPECT_EQ(Line(3), "") << "an empty entry shows no text";
        EXPECT_EQ(calls.lastPage.lines[3].model, -1);
        // Each page owns 30 consecutive slots of the table, so index 4 of page 2 is slot 64.
        EXPECT_TRUE(Stores().store[2 * 30 + 4].used);
        EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 5);
    }
    EXPECT_EQ(RecordedInterfaceStoreCalls().selectMode, 1);
    EXPECT_EQ(Stores().storeOpen, 1);
    EXPECT_GT(RecordedInterfaceStoreCalls().itemListRefreshes, 0);
}

TEST_F(StorePages, TitlesFollowTheStoreKindOrTheTarget) {
    Dispatch(kStorePage, StorePayload(1, 0, {}));
    // The kind decides the title while no target is selected. The case below then selects a named
    // target, and its name replaces the title of a kind 0 store.
    EXPECT_STREQ(RecordedInterfaceStoreCalls().lastTitle, "Bounty Store");
    Dispatch(kStorePage, StorePayload(0, 0, {}));
    EXPECT_STREQ(RecordedInterfaceStoreCalls().lastTitle, "Items To Buy");
    constexpr int kMerchant = 12;
    SetGameObjectName(kMerchant, kObjectName, "Tobin the Trader");
    Session().selection.currentTarget = kMerchant;
    Dispatch(kStorePage, StorePayload(0, 0, {}));
    EXPECT_STREQ(RecordedInterfaceStoreCalls().lastTitle, "Tobin the Trader") << "the merchant talked to";
    SetGameObjectName(kMerchant, kObjectName, "");
}

TEST_F(StorePages, MerchantItemsWithoutTheMarkAreUsableAndPagesCountToTheLastFilledOne) {
    // The two items differ in value7: Sword leaves it 0 and is usable, Shield has 9 and is not.
    Dispatch(kStorePage, StorePayload(0, 2, {{4, 10, 7, "Sword"}, {5, 10, 7, "Shield", 0, 9}}));
    EXPECT_TRUE(CanUseMerchantItem(2 * 30 + 4));
    EXPECT_FALSE(CanUseMerchantItem(2 * 30 + 5)) << "value 7 marks an item the player cannot use";
    // Slot 63 is on the sent page but empty. -1 and 150 lie just outside the table, whose five
    // pages of 30 give slots 0 to 149.
    for (int item : {2 * 30 + 3, -1, 150}) EXPECT_FALSE(CanUseMerchantItem(item)) << item;
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPageNumber, 2);
    // Pages count from 0, so a filled page 2 makes three pages even though pages 0 and 1 are
    // empty.
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPageCount, 3);
    Dispatch(kStorePage, StorePayload(0, 0, {{0, 10, 7, "Bread"}}));
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPageCount, 3) << "the later page is still stocked";
    // An empty page still replaces what was stored for its number. Page 2 loses its items, and the
    // next page 0 therefore counts one page instead of three.
    Dispatch(kStorePage, StorePayload(0, 2, {}));
    Dispatch(kStorePage, StorePayload(0, 0, {{0, 10, 7, "Bread"}}));
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPageCount, 1);
}

TEST_F(StorePages, ObjectRowsPastTheTableKeepTheirLowTenBits) {
    // 5000 is 4 * 1024 + 904, so the low ten bits give row 904 and with it model 654.
    Dispatch(kStorePage, StorePayload(0, 0, {{0, 1, 5000, "Shield"}}));
    EXPECT_EQ(Stores().store[0].objectRow, 5000 & 0x3FF);
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPage.lines[0].model, 654);
}

TEST_F(StorePages, HouseStoresShowMoneyAndValueFiveInTheirOwnWindows) {
    // Kind 4 goes to window 29, kind 11 to window 30 and kind 7 to window 31. The price 150 is
    // formatted as money, 1s 50c, and is also passed on as a number.
    Dispatch(kStorePage, StorePayload(4, 1, {{0, 150, 7, "Plank", 6}}));
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastStoreWindow, 29);
    EXPECT_EQ(Line(0), "Plank [1s 50c]");
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPage.lines[0].value, 6);
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastPage.lines[0].price, 150);
    Dispatch(kStorePage, StorePayload(11, 1, {{0, 150, 7, "Plank", 6}}));
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastStoreWindow, 30);
    Dispatch(kStorePage, StorePayload(7, 1, {{0, 150, 7, "Rose", 6}}));
    EXPECT_EQ(RecordedInterfaceStoreCalls().lastStoreWindow, 31) << "the garden page follows the merchant page";
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 31);
}

TEST_F(StorePages, MalformedPagesAreRefusedAndLeaveTheTable) {
    // A valid page goes first so that slot 0 holds a known name. A refused payload that had
    // written its records before failing would replace "Kept".
    Dispatch(kStorePage, StorePayload(0, 0, {{0, 1, 7, "Kept"}}));
    std::vector<std::uint8_t> cutName = StorePayload(0, 0, {{0, 1, 7, "Cut"}});
    cutName.pop_back();
    std::vector<std::uint8_t> tooMany = StorePayload(0, 0, {});
    tooMany[0] = 31;
    // Each payload breaks one limit: pages run from 0 to 4, indices from 0 to 29, and names must
    // be shorter than 64 characters. The last two are a name missing its final byte and a count of
    // 31 with no records behind it.
    const std::vector<std::vector<std::uint8_t>> refused = {
        StorePayload(0, 5, {{0, 1, 7, "Page"}}),
        StorePayload(0, 0, {{30, 1, 7, "Index"}}),
        StorePayload(0, 0, {{0, 1, 7, std::string(64, 'n')}}),
        cutName,
        tooMany,
    };
    // Counted after the valid page, so that a refused page that still reached the interface shows
    // as a higher number. This also covers the bad page and index, which do not point at slot 0.
    const int pages = RecordedInterfaceStoreCalls().storePages;
    for (const auto& payload : refused) {
        Dispatch(kStorePage, payload);
        EXPECT_STREQ(Stores().store[0].name, "Kept");
    }
    EXPECT_EQ(RecordedInterfaceStoreCalls().storePages, pages);
}

TEST_F(StorePages, MarketRowsAreNumberedFromTheFirstRowAndColouredItemsPassTheirNibbles) {
    Dispatch(kMarketResults,
             MarketPayload(40, {{0, 500, "Cloak", 0x12, 0x34, 49}, {3, 7, std::string(70, 'x')}}));
    const InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    ASSERT_EQ(calls.lastMarketCount, 2);
    EXPECT_EQ(calls.lastMarketRows[0].number, 40);
    EXPECT_STREQ(calls.lastMarketRows[0].name, "Cloak");
    EXPECT_EQ(calls.lastMarketRows[0].model, 321);
    EXPECT_EQ(calls.lastMarketRows[0].price, 500);
    ASSERT_TRUE(calls.lastMarketRows[0].hasColours);
    // The colours are the nibbles of value3, high then low, followed by those of value2: 0x34
    // gives 3, 4 and 0x12 gives 1, 2. The second row leaves value5 at 0 and must report no
    // colours.
    const std::uint8_t colours[] = {3, 4, 1, 2};
    EXPECT_EQ(0, std::memcmp(calls.lastMarketRows[0].colours, colours, 4));
    EXPECT_EQ(calls.lastMarketRows[1].number, 43);
    EXPECT_EQ(std::strlen(calls.lastMarketRows[1].name), 63u) << "market names are cut to 63 characters";
    EXPECT_FALSE(calls.lastMarketRows[1].hasColours);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 41);

    // calls refers to the live recorder, so the count has to be copied before the next dispatch to
    // have something to compare with.
    const int before = calls.marketCalls;
    Dispatch(kMarketResults, MarketPayload(0, {{20, 1, "Index"}}));
    EXPECT_EQ(calls.marketCalls, before) << "a row index past the page is refused";
    EXPECT_STREQ(Stores().market[0].name, "Cloak");
}

TEST_F(StorePages, NoMarketResultsClosesThePlayerMerchantAndTellsTheService) {
    // Empties the queue so that the frame counted below can only come from the dispatch.
    TakeSentFrames();
    RecordedInterfaceStoreCalls().shownWindow = 38;
    // A count of 255 is the no-results answer, not a number of records, so the message ends after
    // its head.
    Dispatch(kMarketResults, {255, 0, 0, 0});
    EXPECT_EQ(RecordedInterfaceStoreCalls().merchantSelectionClears, 1);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 40);
    const std::vector<SentFrame> sent = TakeSentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 29);

    RecordedInterfaceStoreCalls().shownWindow = -1;
    Dispatch(kMarketResults, {255, 0, 0, 0});
    EXPECT_TRUE(TakeSentFrames().empty()) << "without the player merchant window nothing is sent";
}

// The stand-in's market (tools/standin_service/market_search.py) answers
// the client's search with the offers whose name holds the keyword, and a
// keyword that finds none with the no-results answer.
TEST_F(StorePages, TheStandinsMarketAnswersTheClientsSearchByItsKeyword) {
    const std::string sword = SentHex(17, [] {
        const std::int32_t filters[kMerchantSearchFilters] = {-1, -1, -1, -1, 0, 0, 0, 84, 100, 0, 52, 1, -1, 0};
        SendMerchantSearch("SWORD", filters, 0);
    });
    const std::string none = SentHex(17, [] {
        const std::int32_t filters[kMerchantSearchFilters] = {};
        SendMerchantSearch("no such thing", filters, 0);
    });
    // Both searches become arguments of the script, so an empty one would leave it short of an
    // argument.
    ASSERT_FALSE(sword.empty() || none.empty());
    // The script prints one line per search, the message code and the payload in hex, in the order
    // of the arguments. answers[0] therefore belongs to the sword search and answers[1] to the one
    // that finds nothing.
    const std::vector<std::string> answers = RunStandinScript(R"(import market_search as m
for search in sys.argv[2:4]:
    print("%d:%s" % (m.RESULTS, m.results(m.keyword_of(bytes.fromhex(search))).hex()))
)",
                                                              sword + " " + none);
    ASSERT_EQ(answers.size(), 2u);
    InterfaceStoreCalls& calls = RecordedInterfaceStoreCalls();
    DispatchStandinAnswer(answers[0]);
    ASSERT_EQ(calls.lastMarketCount, 2);
    EXPECT_STREQ(calls.lastMarketRows[0].name, "Short Sword");
    EXPECT_EQ(calls.lastMarketRows[0].model, 321) << "object row 7";
    EXPECT_EQ(calls.lastMarketRows[0].price, 1800);
    EXPECT_EQ(calls.lastMarketRows[1].number, 1);
    EXPECT_STREQ(calls.lastMarketRows[1].name, "Broad Sword");

    // Cleared so that window 40 must come from the second answer and not from an earlier
    // highlight.
    RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
    DispatchStandinAnswer(answers[1]);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 40) << "the search finds nothing";
}

}  // namespace
