/*
 * Turns keep and realm-war values into texts, numbers and colour indexes of the data store. Each
 * writer sets all of its keys on every call, without comparing them with what is stored. Localized
 * texts with values in them go through one formatting helper. Colours come from the realm colour
 * map, with the neutral index for whatever is not held.
 */
#include "ui/manager/data/frontier_writers.h"

#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"

namespace {

constexpr int kNeutralPalette = 6;
constexpr int kFirstBonusKeeps = 8;
constexpr int kLastBonusKeeps = 21;
constexpr int kRelicColours = 3;

const char* KeepType(int iFlags)
{
    // The flags are compared as one whole value, so a combination such as 1 + 2 = 3 gives the
    // unknown type.
    switch (iFlags) {
    case 0: return "Keep Type Generic";
    case 1: return "Keep Type Melee";
    case 2: return "Keep Type Magic";
    case 4: return "Keep Type Stealth";
    default: return "Keep Type Unknown";
    }
}

template <class... Args>
void SetFormatted(InterfaceDataStore& kStore, const char* pcKey, const char* pcFormat, Args... args)
{
    // A text longer than 255 characters is cut to fit with its ending zero.
    char acText[256];
    // The format comes from the string table at run time, so the compiler cannot check it against
    // the arguments. A localized text must keep the same placeholders in the same order.
    std::snprintf(acText, sizeof(acText), pcFormat, args...);
    SetStoreText(kStore, pcKey, acText);
}

void RelicTexts(InterfaceDataStore& kStore, const char* pcKey, const char* pcColours, int iCount, int iPalette,
                const char* pcOne, int iOne, const char* pcMany, int iMany)
{
    // Only a count of exactly 1 takes the singular text; 0 takes the plural like 2 and more.
    SetFormatted(kStore, pcKey, iCount == 1 ? GetGameText(pcOne, static_cast<std::uint16_t>(iOne))
                                            : GetGameText(pcMany, static_cast<std::uint16_t>(iMany)),
                 iCount);
    // A count of 2 gives entries 0 and 1 the realm's colour and entry 2 the neutral one. A count
    // above 3 colours all three, while the text still shows the full number.
    for (int i = 0; i < kRelicColours; ++i)
        SetStoreColorIndex(kStore, IndexedKey(pcColours, i).c_str(), i < iCount ? iPalette : kNeutralPalette);
}

}  // namespace

// Realm 0 falls to the neutral index, so callers can pass "no owner" without a test of their own.
int RealmPaletteIndex(int iRealm) { return iRealm == 1 ? 1 : iRealm == 2 ? 3 : iRealm == 3 ? 4 : kNeutralPalette; }

void WriteKeepStatus(InterfaceDataStore& kStore, const KeepStatusValues& kValues)
{
    SetStoreText(kStore, "keep_status_title", kValues.keepName ? kValues.keepName : "");
    SetStoreText(kStore, "keep_status_type", KeepType(kValues.typeFlags));
    // Levels count from 0 and are shown from 1, so a stored level of 0 reads as level 1. The
    // target below follows the same rule.
    SetFormatted(kStore, "keep_status_level", GetGameText("Keep Currently at Level %d", 1780), kValues.level + 1);
    SetFormatted(kStore, "keep_status_target", GetGameText("Keep Upgrade Target Level %d", 1781), kValues.target + 1);
    SetFormatted(kStore, "keep_status_claimed", GetGameText("Claimed by %s", 1782),
                 kValues.claimedBy ? kValues.claimedBy : "");
    SetStoreNumber(kStore, "keep_status_hits", static_cast<float>(kValues.hits));
}

void WriteKeepUpgrade(InterfaceDataStore& kStore, const char* pcKeepName, int iLevel, int iTarget)
{
    SetStoreText(kStore, "keep_upgrade_title", pcKeepName ? pcKeepName : "");
    SetStoreNumber(kStore, "keep_upgrade_level", static_cast<float>(iLevel + 1));
    SetStoreNumber(kStore, "keep_upgrade_target", static_cast<float>(iTarget + 1));
}

void WriteRealmSummary(InterfaceDataStore& kStore, const RealmSummary& kSummary)
{
    // Keeps must come before towers, as in the format text.
    SetFormatted(kStore, "realm_keep_text", GetGameText("%d keeps owned, %d towers owned", 2108), kSummary.keeps,
                 kSummary.towers);
    const int iPalette = RealmPaletteIndex(kSummary.realm);
    RelicTexts(kStore, "realm_power_text", "realm_power_color%d", kSummary.powerRelics, iPalette,
               "%d power relic controlled", 1786, "%d power relics controlled", 1787);
    RelicTexts(kStore, "realm_strength_text", "realm_strength_color%d", kSummary.strengthRelics, iPalette,
               "%d strength relic controlled", 1790, "%d strength relics controlled", 1791);
    static const char* const kapcDungeon[] = {"Dozedoro Dorir:  Ruroro (%d towers)",
                                              "Dozedoro Dorir:  Zazired (%d towers)",
                                              "Dozedoro Dorir:  Dizazaze (%d towers)"};
    const int iOwner = kSummary.dungeonOwner;
    // Owners 1 to 3 use table entries 0 to 2 and text numbers 2109 to 2111. The test keeps other
    // values out of the table and gives them the neutral text, which takes no tower count.
    if (iOwner >= 1 && iOwner <= 3)
        SetFormatted(kStore, "realm_df_text",
                     GetGameText(kapcDungeon[iOwner - 1], static_cast<std::uint16_t>(2108 + iOwner)),
                     kSummary.dungeonTowers);
    else
        SetStoreText(kStore, "realm_df_text", GetGameText("Dozedoro Dorir:  Neutral", 1793));
    // This colour follows the dungeon's owner, not the realm of the summary that colours the
    // relics and bonuses.
    SetStoreColorIndex(kStore, "realm_df_color", RealmPaletteIndex(iOwner));
    // The key carries the number of keeps that a bonus needs. With 10 keeps owned, entries 8, 9
    // and 10 get the realm's colour and 11 to 21 the neutral one. RegisterColours adds the same
    // range of keys, so both must change together.
    for (int iKeeps = kFirstBonusKeeps; iKeeps <= kLastBonusKeeps; ++iKeeps)
        SetStoreColorIndex(kStore, IndexedKey("realm_bonus_color%d", iKeeps).c_str(),
                           kSummary.keeps >= iKeeps ? iPalette : kNeutralPalette);
}
