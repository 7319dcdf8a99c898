/*
 * Holds the single hook table, created with do-nothing defaults on first use and shared by
 * reference, so installed hooks reach every caller.
 */
#include "game/play/dialogs/dialog_hooks.h"

DialogHooks& Dialogs() {
    static DialogHooks hooks;
    return hooks;
}
