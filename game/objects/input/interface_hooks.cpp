/*
 * Holds the single interface hook set, built on first use.
 */
#include "game/objects/input/interface_hooks.h"

InterfaceHooks& Interface() {
    static InterfaceHooks hooks;
    return hooks;
}
