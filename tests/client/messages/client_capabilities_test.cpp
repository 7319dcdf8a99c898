/*
 * Checks single bytes and bits of the capabilities record the client builds from its global state.
 * The tests write the chosen slot, content flags, run settings or character versions, call Build,
 * and look at the bytes that should follow. Those globals outlive a test, so the fixture puts them
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/messages/client_capabilities.h"
#include "client/state/client_state.h"
#include "client/state/installed_content.h"
#include "game/state/settings/character_versions.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

struct ClientCapabilities : ::testing::Test {
    void TearDown() override {
        CharacterSlots[7] = CharacterSlotRecord{};
        Client().choice.lastSlot = -1;
        InstalledContent() = InstalledContentFlags{};
        Client().run.windowedMode = 0;
        Client().run.secondInstance = 0;
        ClearCharacterVersions();
    }
    static std::vector<std::uint8_t> Build() {
        // The 0xEE fill makes a byte the builder skips stand out, so an expected 0 proves that the
        // byte was written.
        std::vector<std::uint8_t> record(kClientCapabilitiesSize, 0xEE);
        BuildClientCapabilities(record.data());
        return record;
    }
};

TEST_F(ClientCapabilities, ChosenSlotValues) {
    struct Case {
        const char* name;
        int lastSlot;
        std::uint8_t values[3];
        std::uint8_t byte14;
        std::uint8_t byte16;
    };
    // Byte 14 is the first value plus 100, plus 50 when the second value is 1: 20 + 100 + 50 =
    // 170. 0xF0 is negative as a signed byte, so it gives 0 + 100 + 50 = 150. Byte 16 repeats the
    // third value.
    const std::vector<Case> cases = {
        {"plain", 7, {20, 0, 9}, 120, 9},
        {"second value 1 adds 50", 7, {20, 1, 0}, 170, 0},
        {"second value 2 adds nothing", 7, {20, 2, 0}, 120, 0},
        {"negative first value counts as 0", 7, {0xF0, 1, 3}, 150, 3},
        {"no slot chosen", -1, {20, 1, 9}, 0, 0},
        {"slot beyond the table", 30, {20, 1, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client().choice.lastSlot = c.lastSlot;
        // Slot 7 is filled even for the cases that choose -1 or 30, so their zeros come from the
        // slot check and not from an empty slot.
        for (int i = 0; i < 3; ++i) {
            CharacterSlots[7].values180[i] = c.values[i];
        }
        const std::vector<std::uint8_t> record = Build();
        EXPECT_EQ(record[14], c.byte14);
        EXPECT_EQ(record[16], c.byte16);
    }
}

TEST_F(ClientCapabilities, WindowAndContentBits) {
    std::vector<std::uint8_t> record = Build();
    EXPECT_EQ(record[2] & 0x18, 0);
    EXPECT_EQ(record[15] & 0xA0, 0x20);
    EXPECT_EQ(record[17], 0);
    EXPECT_EQ(record[7], 0);
    Client().run.windowedMode = 1;
    Client().run.secondInstance = 1;
    InstalledContent().zoneSetAMissing = 1;
    InstalledContent().zoneSetBMissing = 1;
    InstalledContent().tutorialPresent = 1;
    InstalledContent().newTownsPresent = 1;
    InstalledContent().ashcrownContent = 1;
    InstalledContent().quendralLoadingPresent = 1;
    record = Build();
    EXPECT_EQ(record[2] & 0x18, 0x18);
    EXPECT_EQ(record[15] & 0xA0, 0xA0);
    EXPECT_EQ(record[17], 0x02 | 0x04 | 0x10 | 0x20 | 0x40);
}

TEST_F(ClientCapabilities, FigureVersionBitsFollowRaceAndGender) {
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        SetCharacterVersion(race, 0, 1);
        SetCharacterVersion(race, 1, 0);
    }
    // Gender 1 starts after the 18 bits of gender 0, so race 17 lands on 18 + 17 = 35, which is
    // mask 0x08 in byte 12.
    SetCharacterVersion(17, 1, 1);  // bit 35, the last one sent
    SetCharacterVersion(18, 1, 1);  // race 18 has no bit
    std::vector<std::uint8_t> record = Build();
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 8, record.begin() + 13), std::vector<std::uint8_t>(5, 0))
        << "without the newer figures the field stays clear";
    SetSkellmoorFigures(1);
    record = Build();
    // Bits 0..17: gender 0 of races 0..17; bit 35: gender 1 of race 17.
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 8, record.begin() + 13),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0x03, 0x00, 0x08}));
}

}  // namespace
