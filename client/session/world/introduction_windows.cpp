/*
 * Opens the help windows that suit the region and the installed content. The tests are
 * independent, so one entry can open several: a region of expansion 2 with Ashcrown content asks
 * for topics 20 and 23.
 */
#include "client/session/world/introduction_windows.h"

#include "client/state/installed_content.h"
#include "game/world/session/world_build.h"
#include "game/world/tables/world_tables.h"
#include "game/world/zones/region_zones.h"
#include "ui/manager/calls/ifm_help.h"
#include "util/string_table.h"

namespace {

void ShowTopic(int topic, const char* text, int row) {
    const char* localized = GetGameText(text, row);
    // The one text serves as both text arguments; the housing topic passes null for the first.
    IFM_ShowHousingHelp(topic, localized, localized);
}

}  // namespace

void ShowIntroductionWindows() {
    if (LoadHousingData()) {
        IFM_ShowHousingHelp(1, nullptr, GetGameText("Welcome to Player Housing!", 2078));
    }
    if (RegionExpansion() == 2) {
        ShowTopic(20, "Welcome to Sundrift!", 2079);
    }
    if (RegionExpansion() == 3) {
        ShowTopic(21, "Expansion Content:  Skellmoor", 2080);
    }
    if (InstalledContent().ashcrownContent != 0) {
        ShowTopic(23, "Expansion Content:  Ashcrown", 2082);
    }
    if (IsMarchfallInstalled() && IsMarchfallRegion()) {
        ShowTopic(22, "Welcome to Marchfall", 2081);
    }
}
