/*
 * Drives the free functions that fill the new quest windows and reads the outcome back in three
 * places: numbers and texts in the data store of the built interface, the record behind
 * RecordedInterfaceQuestCalls, and IFM_GetQuestOfferValues. The fixture cases run with a current
 * manager, so a call reaches both store and record. The last case runs without one and shows that
 * the record is written all the same. That record belongs to no fixture, which is why the last
 * case clears it at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_quests.h"

namespace {

// The new quest windows' calls write the quest values of a built interface.
class NewQuestCallsTest : public DemoInterfaceTest {
protected:
    // Follows the found entry without a null test, so the key must exist in the store. Where a key
    // may be missing, the test calls FindText itself and compares with nullptr.
    float Number(const std::string& key) { return manager->GetDataStore()->FindNumber(key.c_str())->value; }
    const std::string& Text(const std::string& key) { return manager->GetDataStore()->FindText(key.c_str())->text; }
};

// The number is padded to at least three places, not limited to them: 4444 stays whole as "C4444".
// The limit is the field: S with eight nines is nine characters, and an 8-character field keeps
// seven of them beside the terminator, "S999999".
TEST_F(NewQuestCallsTest, MoneyIsALetterAndAThreeWideNumber) {
    struct Case {
        int amounts[4];
        const char* texts[4];
    };
    const Case cases[] = {
        {{1, 22, 333, 4444}, {"P  1", "G 22", "S333", "C4444"}},
        {{0, -5, 99999999, 7}, {"P  0", "G -5", "S999999", "C  7"}},  // cut to the 8-character field
    };
    const char* const keys[] = {"new_quest_platinum", "new_quest_gold", "new_quest_silver", "new_quest_copper"};
    for (const Case& c : cases) {
        IFM_SetNewQuestMoney(c.amounts[0], c.amounts[1], c.amounts[2], c.amounts[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(keys[i]), c.texts[i]) << c.amounts[i];
    }
}

// Tens become tenths of the coarse value and the ones become tenths of the fine value: 57 gives
// 0.5 and 0.7. At 100 the coarse value is full and the fine one is back at 0.
TEST_F(NewQuestCallsTest, ExperienceSplitsIntoTensAndTheRest) {
    struct Case {
        int percent;
        float coarse;
        float fine;
    };
    const Case cases[] = {{57, 0.5f, 0.7f}, {0, 0.0f, 0.0f}, {100, 1.0f, 0.0f}, {9, 0.0f, 0.9f}};
    for (const Case& c : cases) {
        IFM_SetNewQuestExperience(c.percent);
        EXPECT_NEAR(Number("new_quest_exp_coarse"), c.coarse, 1e-5f) << c.percent;
        EXPECT_NEAR(Number("new_quest_exp_fine"), c.fine, 1e-5f) << c.percent;
    }
}

TEST_F(NewQuestCallsTest, RewardsTakeIndicesZeroToSevenOnly) {
    IFM_SetNewQuestReward(0, 34, "Miller's Gloves");
    IFM_SetNewQuestReward(7, 12, "Bread");
    IFM_SetNewQuestOptionalReward(3, 55, "Ring");
    IFM_SetNewQuestReward(8, 99, "Beyond");
    IFM_SetNewQuestOptionalReward(-1, 99, "Before");
    EXPECT_EQ(Number("new_quest_reward0"), 34.0f);
    EXPECT_EQ(Text("new_quest_reward_desc0"), "Miller's Gloves");
    EXPECT_EQ(Text("new_quest_reward_desc7"), "Bread");
    EXPECT_EQ(Number("new_quest_opt_reward3"), 55.0f);
    EXPECT_EQ(Text("new_quest_opt_reward_desc3"), "Ring");
    EXPECT_EQ(manager->GetDataStore()->FindText("new_quest_reward_desc8"), nullptr);
    EXPECT_EQ(RecordedInterfaceQuestCalls().quest.rewards[7].model, 12);

    const std::string longName(300, 'x');
    IFM_SetNewQuestReward(1, 5, longName.c_str());
    EXPECT_EQ(Text("new_quest_reward_desc1"), std::string(kQuestItemNameSize - 1, 'x')) << "the text is copied";
}

TEST_F(NewQuestCallsTest, TextLinesJoinAndClearEmptiesThem) {
    IFM_SetNewQuestTitle("The Miller's Ring");
    IFM_AppendNewQuestText("Story");
    IFM_AppendNewQuestText("Find the ring.");
    // A null line adds nothing, not even the line break that joins "Story" to the next one.
    IFM_AppendNewQuestText(nullptr);
    EXPECT_EQ(Text("new_quest_title"), "The Miller's Ring");
    EXPECT_EQ(Text("new_quest_text"), "Story\nFind the ring.");
    EXPECT_STREQ(RecordedInterfaceQuestCalls().quest.text, "Story\nFind the ring.");
    IFM_ClearNewQuestText();
    EXPECT_EQ(Text("new_quest_text"), "");
    EXPECT_EQ(Text("new_quest_title"), "The Miller's Ring") << "only the text is cleared";
}

TEST_F(NewQuestCallsTest, OfferValuesAndChoiceAreForgottenByClear) {
    IFM_SetNewQuestOfferValues(3, 1, "Choose 1");
    EXPECT_EQ(Text("new_quest_opt_reward_count"), "Choose 1");
    // A null count text is shown as "None", which differs from the empty text a full clear leaves.
    IFM_SetNewQuestOfferValues(3, 1, nullptr);
    EXPECT_EQ(Text("new_quest_opt_reward_count"), "None");
    IFM_SetNewQuestOptionalRewardChosen(2, true);
    EXPECT_EQ(IFM_GetQuestOfferValues().offered, 3);
    EXPECT_EQ(IFM_GetQuestOfferValues().allowed, 1);
    // The choice is a bit mask: option 2 sets bit 2, and 1 << 2 is 0b100.
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0b100u);
    IFM_SetNewQuestTitle("Old");
    IFM_AppendNewQuestText("Old text");
    IFM_SetNewQuestMoney(1, 2, 3, 4);
    IFM_SetNewQuestExperience(57);
    IFM_SetNewQuestReward(4, 9, "Old reward");
    IFM_SetNewQuestOptionalReward(6, 9, "Old option");

    IFM_ClearNewQuest();
    EXPECT_EQ(Text("new_quest_title"), "");
    EXPECT_EQ(Text("new_quest_text"), "");
    EXPECT_EQ(Text("new_quest_platinum"), "P  0");
    EXPECT_EQ(Text("new_quest_copper"), "C  0");
    EXPECT_EQ(Number("new_quest_exp_coarse"), 0.0f);
    EXPECT_EQ(Text("new_quest_opt_reward_count"), "");
    EXPECT_EQ(IFM_GetQuestOfferValues().offered, 0);
    EXPECT_EQ(IFM_GetQuestOfferValues().allowed, 0);
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0u);
    for (int i = 0; i < kQuestRewardLines; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Number("new_quest_opt_reward_state" + n), 0.0f) << i;
        // An unused reward line holds -1, while its chosen state above goes to 0.
        EXPECT_EQ(Number("new_quest_reward" + n), -1.0f) << i;
        EXPECT_EQ(Text("new_quest_reward_desc" + n), "") << i;
        EXPECT_EQ(Number("new_quest_opt_reward" + n), -1.0f) << i;
        EXPECT_EQ(Text("new_quest_opt_reward_desc" + n), "") << i;
    }
}

TEST(NewQuestCallsWithoutAnInterface, ChangeNothingButTheirRecord) {
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    IFM_ClearNewQuest();
    IFM_SetNewQuestTitle("Title");
    IFM_AppendNewQuestText("Line");
    IFM_SetNewQuestMoney(1, 2, 3, 4);
    IFM_SetNewQuestExperience(57);
    IFM_SetNewQuestReward(0, 1, "Reward");
    IFM_SetNewQuestOptionalReward(9, 1, "Refused");
    IFM_SetNewQuestOfferValues(2, 1, "Choose 1");
    EXPECT_STREQ(RecordedInterfaceQuestCalls().quest.title, "Title");
    EXPECT_STREQ(RecordedInterfaceQuestCalls().quest.rewards[0].name, "Reward");
    EXPECT_EQ(IFM_GetQuestOfferValues().allowed, 1);
    IFM_ClearNewQuest();
}

}  // namespace
