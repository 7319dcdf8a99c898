/*
 * Checks the name tables that the tooltips read, first with their English texts and then with
 * texts from a string table. SetGameStringTable chooses the source and BuildNameTables copies from
 * it into tables shared by the whole program. A test that changes the source therefore has to
 * build them again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "ui/windows/tooltips/name_tables.h"
#include "util/string_table.h"

namespace {

TEST(NameTables, EnglishWithoutStringTable)
{
    SetGameStringTable(nullptr);
    BuildNameTables();
    const NameTables& kNames = GetNameTables();
    const struct {
        const char* got;
        const char* want;
    } kCases[] = {
        {kNames.songRequirements[5], "Lute, Horn"},     {kNames.songRequirements[15], "All Instruments"},
        {kNames.songRequirements[0], "No Instrument"},  {kNames.songRequirements[16], ""},
        {kNames.stylePositions[3], "Side"},             {kNames.stylePositions[1], "Side"},
        {kNames.weaponTypes[0], ""},                    {kNames.weaponTypes[26], "Scythe"},
        {kNames.weaponTypes[27], ""},                   {kNames.damageTypes[0], "Elemental"},
        {kNames.armourTypes[7], "Scale"},               {kNames.armourTypes[8], ""},
        {kNames.shieldSizes[3], "Large"},               {kNames.attackerOpenings[7], "Style"},
        {kNames.defenderOpenings[7], "Target Style"},   {kNames.ammunitionAccuracy[3], "Enhanced"},
        {kNames.ammunitionRanges[1], "Medium"},         {kNames.instruments[2], "Horn"},
    };
    for (const auto& kCase : kCases)
        EXPECT_STREQ(kCase.got, kCase.want);
}

TEST(NameTables, IndexOutsideTableGivesNone)
{
    const NameTables& kNames = GetNameTables();
    // Index 31 lies outside the weapon table and gives null, whereas an unnamed entry inside it,
    // such as 27, is an empty string.
    EXPECT_EQ(NameAt(kNames.weaponTypes, 31), nullptr);
    EXPECT_EQ(NameAt(kNames.weaponTypes, -1), nullptr);
    EXPECT_EQ(NameAt(kNames.instruments, 4), nullptr);
    EXPECT_STREQ(NameAt(kNames.instruments, 3), "Flute");
}

// Localized texts replace the English ones; a text longer than its entry is
// cut to the entry, leaving the next entry whole.
TEST(NameTables, LocalizedTextsAreCutToTheirEntry)
{
    StringTable kTable(200, 400);
    std::string kFile;
    for (int i = 1; i <= 400; ++i) {
        if (i == 289)
            kFile += "Laute mit einem sehr langen Namen der nicht passt\n";
        else if (i == 355)
            kFile += "Seite\n";
        else if (i == 341)
            kFile += std::string(60, 'x') + "\n";
        else
            kFile += "\n";
    }
    std::istringstream kStream(kFile);
    ASSERT_EQ(kTable.ReadLines(&kStream, "texts.txt"), 0);
    SetGameStringTable(&kTable);
    BuildNameTables();
    // kTable is local, so the global pointer is cleared once the names have been copied.
    SetGameStringTable(nullptr);
    const NameTables& kNames = GetNameTables();
    // 19 characters and the terminator fill the entry; the 60 x below are cut to 31 likewise.
    EXPECT_STREQ(kNames.instruments[0], "Laute mit einem seh");
    EXPECT_STREQ(kNames.songRequirements[1], "Laute mit einem seh");
    EXPECT_STREQ(kNames.stylePositions[1], "Seite");
    EXPECT_STREQ(kNames.stylePositions[3], "Seite");
    EXPECT_EQ(std::strlen(kNames.attackerOpenings[1]), 31u);
    EXPECT_STREQ(kNames.attackerOpenings[2], "");
    // Without a string table this brings back the English names for later tests.
    BuildNameTables();
}

}  // namespace
