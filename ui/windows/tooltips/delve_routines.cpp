#include "ui/windows/tooltips/delve_routines.h"

void DelveConcentrationEffect(const UIEvent&) {
    // provisional: the full version shows the concentration effect's delve text
}

void DelveInventoryItem(const UIEvent&) {
    // provisional: the full version shows the merchant or inventory item's delve text
}

void DelvePagedItem(const UIEvent&) {
    // provisional: the full version shows the paged storage item's delve text
}

void DelveStatsEntry(const UIEvent&) {
    // provisional: the full version shows the stats window entry's delve text
}

void DelveListedAbility(const UIEvent&) {
    // provisional: the full version shows the listed ability's delve text
}

void DelveAbility(const UIEvent&) {
    // provisional: the full version shows the ability's delve text
}
