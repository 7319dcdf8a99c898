/*
 * Gives the localized text for a purpose or time number, from a table of English texts and a run
 * of text numbers.
 */
#include "ui/manager/data/group_finder_texts.h"

#include "util/string_table.h"

namespace {

// Text numbers follow the table order, so purpose 5 uses text 1556. Moving an entry would pair it
// with another entry's text number.
constexpr int kFirstPurposeText = 1551;
constexpr int kFirstTimeText = 1545;

}  // namespace

const char* GroupFinderPurposeText(int iPurpose)
{
    static const char* const kapcPurposes[kGroupFinderPurposes] = {
        "Unspecified",    "RVR",            "Dozedoro Dorir", "EXP",            "Epic Raid",
        "Master Level 1", "Master Level 2", "Master Level 3", "Master Level 4", "Master Level 5",
        "Master Level 6", "Master Level 7", "Master Level 8", "Master Level 9"};
    const int iEntry = iPurpose >= 0 && iPurpose < kGroupFinderPurposes ? iPurpose : 0;
    return GetGameText(kapcPurposes[iEntry], kFirstPurposeText + iEntry);
}

const char* GroupFinderTimeText(int iTime)
{
    static const char* const kapcTimes[kGroupFinderTimes] = {"Unspecified", "1 Hour",  "2 Hours",
                                                             "3 Hours",     "4 Hours", "5 Hours+"};
    // Limited before both uses: time 7 becomes entry 0 and gives text 1545.
    const int iEntry = iTime >= 0 && iTime < kGroupFinderTimes ? iTime : 0;
    return GetGameText(kapcTimes[iEntry], kFirstTimeText + iEntry);
}
