#pragma once

#include <cstdint>

// The player's answers to the quest dialogues, sent with the answer message
// (request kind, three values, answer) and the open quest window's context:
// the request kind is the window's kind as the service sent it (the offer or
// the completion), the values its first value, its quest number and its third
// value.

// Accepts (yes) or declines the offered quest.
void AnswerQuestOffer(bool yes);
// Finishes the quest (finish set) or keeps it open (clear) with the chosen
// optional rewards, bit n for reward n; the chosen rewards take the place of
// the first value.
void AnswerQuestFinish(std::uint32_t chosenRewards, bool finish);
