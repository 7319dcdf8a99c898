/*
 * Holds the one hook table, built with its do-nothing defaults on first use.
 */
#include "game/play/input/interface_hooks.h"

InterfaceHooks& Interface() {
    static InterfaceHooks hooks;
    return hooks;
}
