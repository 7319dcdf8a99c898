#pragma once

// The interact window's keywords and the confirmation box's buttons: a
// keyword is whispered back to the character that spoke, or leads through
// the appeal and report menus to a question; the box's buttons answer the
// pending question.

// Keyword `number` of the interact window was clicked.
void InteractKeywordClicked(int keywordNumber);

// The confirmation box's buttons.
inline constexpr int kConfirmAcceptButton = 1008;
inline constexpr int kConfirmDeclineButton = 1026;
inline constexpr int kConfirmCloseButton = 1027;

// Acts on the pending question for the box's button; other ids leave the
// box open. Always 1.
int AnswerConfirmationButton(int button);

// The client's own question kinds of the appeal flow and the journal.
inline constexpr int kConfirmNothing = 1;
inline constexpr int kConfirmServerQuestion = 2;
inline constexpr int kConfirmStuckAppeal = 53;
inline constexpr int kConfirmQuestBug = 54;
inline constexpr int kConfirmCharacterBug = 55;
inline constexpr int kConfirmOtherBug = 56;
inline constexpr int kConfirmHarassment = 57;
inline constexpr int kConfirmNaming = 58;
inline constexpr int kConfirmConduct = 59;
inline constexpr int kConfirmEmergencyAppeal = 60;
inline constexpr int kConfirmDeleteQuest = 61;
