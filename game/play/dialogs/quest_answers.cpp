/*
 * Answers quest dialogues from the stored quest window context, which must therefore still be that
 * of the window being answered.
 */
#include "game/play/dialogs/quest_answers.h"

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/quest_rewards.h"

void AnswerQuestOffer(bool yes) {
    const QuestWindowContext& quest = GetQuestWindowContext();
    Dialogs().sendAnswer(quest.kind, quest.value1, quest.quest, quest.value3, yes ? 1 : 0);
}

void AnswerQuestFinish(std::uint32_t chosenRewards, bool finish) {
    const QuestWindowContext& quest = GetQuestWindowContext();
    // Only the low 16 bits are sent: rewards 0 and 2 chosen give 5.
    Dialogs().sendAnswer(quest.kind, static_cast<int>(chosenRewards & 0xFFFFu), quest.quest, quest.value3,
                         finish ? 1 : 0);
}
