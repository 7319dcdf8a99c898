/*
 * Keeps one pending question's context between asking and answering, so that the answer can return
 * the values the request came with. A new question overwrites the context of the one before.
 * Sending an answer does not clear it; that is a separate call, which must come after the answer,
 * since it resets the values to zero.
 */
#include "game/play/dialogs/confirmations.h"

#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/interface_hooks.h"
#include "util/string_table.h"

namespace {

ConfirmationContext gContext;

// The question of the client's own kinds; null for the service's.
const char* OwnQuestion(int requestKind) {
    switch (requestKind) {
        case kDestroyItemQuestion: return GetGameText("Do you really wish to\ndestroy this item?", 368);
        case kBuyUnusableItemQuestion:
            return GetGameText("You cannot use this item.\nDo you really wish to buy it?", 383);
        case kDropItemQuestion: return GetGameText("Do you really wish to\ndrop this item?", 406);
        default: return nullptr;
    }
}

}  // namespace

void AskConfirmation(int requestKind, const char* text, int textKind, int object, int value1, int value2, int) {
    StoreConfirmationContext(requestKind, object, value1, value2);
    const char* own = OwnQuestion(requestKind);
    // A client question wins over the passed text, and a null text is shown as an empty string.
    const char* question = own != nullptr ? own : text;
    Dialogs().showHelpText(question != nullptr ? question : "", textKind);
}

void StoreConfirmationContext(int requestKind, int object, int value1, int value2) {
    gContext = ConfirmationContext{requestKind, object, value1, value2};
}

void ClearConfirmation() {
    gContext = ConfirmationContext{};
    Interface().showWindow(kConfirmationWindow, false);
    Interface().showWindow(kListConfirmationWindow, false);
}

void AnswerConfirmation(int answer) {
    // The stored request kind is not sent; the answer goes out under the fixed kind 100.
    Dialogs().sendAnswer(kYesNoAnswerKind, gContext.object, gContext.value1, gContext.value2, answer);
}

void AnswerConfirmationWithList(int list, int answer) {
    // The list entry goes first and the stored object is left out.
    Dialogs().sendListAnswer(list, gContext.value1, gContext.value2, answer);
}

const ConfirmationContext& PendingConfirmationContext() { return gContext; }
