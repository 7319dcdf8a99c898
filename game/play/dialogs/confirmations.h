#pragma once

#include <cstdint>

// Yes/no questions and the context returned with their answer.

struct ConfirmationContext {
    std::int32_t requestKind = 0;
    std::int32_t object = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
};

// Questions the client asks itself; other kinds come from the service.
inline constexpr int kDestroyItemQuestion = 50;
inline constexpr int kBuyUnusableItemQuestion = 51;
inline constexpr int kDropItemQuestion = 52;
// The request kind the service's yes/no questions are answered with.
inline constexpr int kYesNoAnswerKind = 100;
// The text kind of the dialog window that asks yes or no.
inline constexpr int kQuestionTextKind = 1;
// The dialog windows a question uses.
inline constexpr int kConfirmationWindow = 9;
inline constexpr int kListConfirmationWindow = 37;

// Keeps the context and shows the question in the dialog window with its
// text kind; the client's own kinds show their own localized question.
void AskConfirmation(int requestKind, const char* text, int textKind, int object, int value1, int value2, int value3);
// Keeps the context without showing anything.
void StoreConfirmationContext(int requestKind, int object, int value1, int value2);
// Forgets the context and hides both dialog windows.
void ClearConfirmation();
// Sends the answer with the three stored request values.
void AnswerConfirmation(int answer);
// Sends the answer and the chosen list entry with the two request values.
void AnswerConfirmationWithList(int list, int answer);
const ConfirmationContext& PendingConfirmationContext();
