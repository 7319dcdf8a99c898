/*
 * Checks when the handler of message 253 replaces a missing model by a race default, and that the
 * amended list then goes back as message 255. One table drives the test: each row becomes the
 * first entry of a fresh list for realm 2, which lands in slot 10. The stored record and the sent
 * frames are compared with the row.
 */
#include <cstring>
#include <vector>

#include "client/state/service_replies.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

constexpr int kEntries = 24;
constexpr int kEntrySize = 184;

class CharacterListDefaults : public ProtocolTest {
protected:
    void TearDown() override {
        ClearCharacterSlots();
        ProtocolTest::TearDown();
    }
};

TEST_F(CharacterListDefaults, MissingModelsTakeTheRaceDefaultAndTheListGoesBack) {
    struct Entry {
        const char* name;
        std::uint8_t raceByte;
        unsigned model;
        std::uint8_t flags33;
        unsigned storedModel;
        std::uint8_t flagB;
        bool sentBack;
    };
    // A default needs a name, a race and model 0 together. Race byte 0x03 leads to model 39 and
    // 0x13 to 43; the last three rows each break one condition and send nothing.
    const std::vector<Entry> entries = {
        {"Kept", 0x03, 0, 0x02, 39, 2, true},
        {"Derived", 0x13, 0, 0x00, 43, 1, true},
        {"Modelled", 0x03, 0x234, 0x02, 0x234, 0, false},
        {"Raceless", 0x00, 0, 0x02, 0, 0, false},
        {"", 0x03, 0, 0x02, 0, 0, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        Replies().login.realmAssignment = 2;
        std::vector<std::uint8_t> payload(kEntries + 10 * kEntrySize);
        std::uint8_t* entry = payload.data() + kEntries;
        std::memcpy(entry, e.name, std::strlen(e.name));
        entry[33] = e.flags33;
        entry[123] = e.raceByte;
        entry[124] = static_cast<std::uint8_t>(e.model);
        entry[125] = static_cast<std::uint8_t>(e.model >> 8);
        // Resets the slot so that a row which stores nothing reads 0 and not the model of the row
        // before.
        CharacterSlots[10] = CharacterSlotRecord{};
        Dispatch(253, payload);
        EXPECT_EQ(CharacterSlots[10].model, e.storedModel);
        EXPECT_EQ(CharacterSlots[10].flagB, e.flagB);
        const auto frames = TakeSentFrames();
        ASSERT_EQ(frames.size(), e.sentBack ? 1u : 0u);
        if (e.sentBack) {
            const auto& p = frames[0].payload;
            EXPECT_EQ(frames[0].code, 255);
            ASSERT_EQ(p.size(), 1864u);
            EXPECT_EQ(p[kEntries + 124] | p[kEntries + 125] << 8, static_cast<int>(e.storedModel));
            // The payload was built with zeros in these four bytes, so the handler must have
            // filled them in before sending.
            EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + kEntries + 43, p.begin() + kEntries + 47),
                      (std::vector<std::uint8_t>{0x45, 0x67, 0x89, 0xAB}));
        }
    }
}

}  // namespace
