/*
 * Sends quest interface events through the dispatcher and checks the answer that goes out, the
 * window that is closed and the optional rewards that remain chosen. OpenQuestWindow sets the
 * offer and its context, Dispatch plays the button's event, and a replaced sendAnswer hook records
 * the five numbers of each answer. The hook and the quest context are global, so the fixture
 * resets both after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/quest_rewards.h"
#include "tests/ui/windows/dispatch/window_action_recorder.h"
#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"

namespace {

constexpr int kOfferKind = 34;
constexpr int kFinishKind = 33;

std::vector<std::vector<int>>& Answers() {
    static std::vector<std::vector<int>> answers;
    return answers;
}

// A quest window of the service's kind with its context, offering a number of
// optional rewards of which the player may choose some.
void OpenQuestWindow(int kind, int offered, int allowed) {
    IFM_ClearNewQuest();
    IFM_SetNewQuestOfferValues(offered, allowed, nullptr);
    // These four numbers return in the answer in the same order, except that finishing a quest
    // replaces the 3 with the mask of chosen rewards.
    SetQuestWindowContext({kind, 3, 812, 9});
}

class QuestEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Answers().clear();
        Dialogs().sendAnswer = [](int a, int b, int c, int d, int e) { Answers().push_back({a, b, c, d, e}); };
    }
    void TearDown() override {
        Dialogs() = DialogHooks{};
        SetQuestWindowContext({});
    }
    // Only the event id differs between the tests; the other fields stay fixed.
    static void Dispatch(int eventId) { DispatchInterfaceEvent(UIEvent{149, 1030, eventId, 0, 0}); }

    WindowActionRecorder recorder;
};

TEST_F(QuestEventsTest, AcceptAndDeclineAnswerTheOfferAndCloseIt) {
    OpenQuestWindow(kOfferKind, 0, 0);
    Dispatch(523);
    Dispatch(524);
    const std::vector<std::vector<int>> expected = {{kOfferKind, 3, 812, 9, 1}, {kOfferKind, 3, 812, 9, 0}};
    EXPECT_EQ(Answers(), expected);
    const std::vector<std::pair<int, bool>> hidden = {{58, false}, {58, false}};
    EXPECT_EQ(Recorded().windowCalls, hidden);
}

TEST_F(QuestEventsTest, ChosenRewardsTravelWithTheFinishWithinTheAllowedNumber) {
    OpenQuestWindow(kFinishKind, 3, 1);
    // Events from 527 upwards stand for rewards from 0, each toggling its own bit: 528 is reward
    // 1, so the mask becomes 0b010.
    Dispatch(528);  // reward 1 chosen
    Dispatch(529);  // reward 2 refused: one is allowed
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0b010u);
    Dispatch(528);  // reward 1 unchosen
    Dispatch(529);  // now reward 2 may be chosen
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0b100u);
    Dispatch(525);
    const std::vector<std::vector<int>> expected = {{kFinishKind, 0b100, 812, 9, 1}};
    EXPECT_EQ(Answers(), expected);
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0u) << "the choice is cleared after the answer";
    ASSERT_FALSE(Recorded().windowCalls.empty());
    EXPECT_EQ(Recorded().windowCalls.back(), std::make_pair(59, false));
}

TEST_F(QuestEventsTest, ContinueKeepsTheQuestOpenAndRewardsBeyondTheOfferDoNothing) {
    OpenQuestWindow(kFinishKind, 0, 0);
    Dispatch(527);  // nothing offered
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0u);
    OpenQuestWindow(kFinishKind, 2, 2);
    // 534 - 527 = 7, past the two rewards offered, so no bit may be set for it.
    Dispatch(534);  // reward 7 is not offered
    Dispatch(527);
    Dispatch(528);
    Dispatch(526);
    // Rewards 0 and 1 give 0b11. The last number is 0 for continue, where finishing with event 525
    // sends 1.
    const std::vector<std::vector<int>> expected = {{kFinishKind, 0b11, 812, 9, 0}};
    EXPECT_EQ(Answers(), expected);
}

TEST_F(QuestEventsTest, ANewQuestWindowForgetsTheEarlierChoice) {
    OpenQuestWindow(kFinishKind, 2, 1);
    Dispatch(527);
    // The same offer is opened again without an answer in between, so the earlier choice must not
    // use up the one reward allowed.
    OpenQuestWindow(kFinishKind, 2, 1);
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0u);
    Dispatch(528);
    EXPECT_EQ(IFM_GetQuestOfferValues().chosen, 0b10u);
}

}  // namespace
