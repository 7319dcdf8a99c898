#include "game/objects/dialogs/confirmations.h"

namespace {

ConfirmationContext gContext;

}  // namespace

void AskConfirmation(int requestKind, const char*, int, int object, int value1, int value2, int) {
    // provisional: the full version also shows the question in the dialog window with its text kind
    gContext = ConfirmationContext{requestKind, object, value1, value2};
}

const ConfirmationContext& PendingConfirmationContext() { return gContext; }
