/*
 * Holds the one shared quick-bind table, with default entries at first.
 */
#include "game/objects/input/quick_binds.h"

QuickBindTable& QuickBinds() {
    static QuickBindTable table{};
    return table;
}
