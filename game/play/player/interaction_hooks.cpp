/*
 * Holds the single hook table shared by its installer and the interaction windows.
 */
#include "game/play/player/interaction_hooks.h"

InteractionHooks& Interaction() {
    static InteractionHooks hooks;
    return hooks;
}
