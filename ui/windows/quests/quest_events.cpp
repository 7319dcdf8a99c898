/*
 * Accept, decline, finish and continue each answer the quest, hide the window concerned and
 * refresh the offer, finish and journal windows. Reward clicks only change the choice kept by the
 * interface, which the finish branch later reads back for its answer. Other events return false.
 */
#include "ui/windows/quests/quest_events.h"

#include <bit>

#include "game/play/dialogs/quest_answers.h"
#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/windows/dispatch/interface_event_ids.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"

namespace {

constexpr int kOfferWindowKind = 58;
constexpr int kFinishWindowKind = 59;

void RefreshQuestWindows() {
    for (int kind : {kOfferWindowKind, kFinishWindowKind, kJournalWindowKind}) IFM_RefreshWindow(kind);
}

void ClearRewardChoice() {
    for (int n = 0; n < kQuestRewardLines; ++n) IFM_SetNewQuestOptionalRewardChosen(n, false);
}

// A chosen reward is unchosen; another is chosen while fewer than the allowed
// number are.
void ToggleReward(int reward) {
    const QuestOfferValues offer = IFM_GetQuestOfferValues();
    if (reward >= offer.offered) return;
    // The choice holds one bit per reward: with rewards 0 and 2 chosen it is 5, and popcount gives
    // 2.
    const bool chosen = (offer.chosen & (1u << reward)) != 0;
    // At the limit a new choice is ignored, not swapped for an old one; unchoosing still works.
    if (!chosen && std::popcount(offer.chosen) >= offer.allowed) return;
    IFM_SetNewQuestOptionalRewardChosen(reward, !chosen);
}

}  // namespace

bool DispatchQuestEvent(const UIEvent& event) {
    switch (event.eventId) {
        case kEventNewQuestAccept:
        case kEventNewQuestDecline:
            AnswerQuestOffer(event.eventId == kEventNewQuestAccept);
            WindowActions().showWindow(kOfferWindowKind, false);
            RefreshQuestWindows();
            return true;
        case kEventNewQuestFinish:
        case kEventNewQuestContinue:
            // The choice is read here, before ClearRewardChoice wipes it below.
            AnswerQuestFinish(IFM_GetQuestOfferValues().chosen, event.eventId == kEventNewQuestFinish);
            WindowActions().showWindow(kFinishWindowKind, false);
            ClearRewardChoice();
            RefreshQuestWindows();
            return true;
        default: break;
    }
    // The distance from the first reward's event id is the reward's number.
    if (event.eventId >= kEventNewQuestSelectOptReward0 && event.eventId <= kEventNewQuestSelectOptReward7) {
        ToggleReward(event.eventId - kEventNewQuestSelectOptReward0);
        return true;
    }
    return false;
}
