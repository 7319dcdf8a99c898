#include "ui/windows/character/stats_window_entries.h"

bool StatsWindowEntry(int, int, int&, int&)
{
    // provisional: the full version reads the entry of the stats window's list group
    return false;
}

int StatsWindowEntryNumberAt(int position)
{
    // provisional: the full version maps a list position to the entry number the stats window shows there
    return position;
}
