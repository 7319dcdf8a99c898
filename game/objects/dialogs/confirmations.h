#pragma once

#include <cstdint>

// Yes/no questions and the context returned with their answer.

struct ConfirmationContext {
    std::int32_t requestKind = 0;
    std::int32_t object = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
};

// Keeps the context and shows the question in the dialog window.
void AskConfirmation(int requestKind, const char* text, int textKind, int object, int value1, int value2, int value3);
const ConfirmationContext& PendingConfirmationContext();
