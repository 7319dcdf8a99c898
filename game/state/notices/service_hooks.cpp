/*
 * Gives all callers the same hook table, built on first use.
 */
#include "game/state/notices/service_hooks.h"

ServiceHooks& Service() {
    static ServiceHooks hooks;
    return hooks;
}
