/*
 * Hands out one shared watch, built on the first call.
 */
#include "ui/manager/calls/call_watch.h"

CallWatch<int>& InterfaceCallWatch() {
    static CallWatch<int> watch;
    return watch;
}
