/*
 * Holds the single dialog hook set shared by callers, built on first use.
 */
#include "game/objects/dialogs/dialog_hooks.h"

DialogHooks& Dialogs() {
    static DialogHooks hooks;
    return hooks;
}
