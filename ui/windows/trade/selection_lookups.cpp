/*
 * Keeps one shared, writable table of hooks, built with its defaults on first use.
 */
#include "ui/windows/trade/selection_lookups.h"

SelectionLookups& SelectionTables()
{
    static SelectionLookups s_kLookups;
    return s_kLookups;
}
