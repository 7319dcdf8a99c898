/*
 * Reads the animation CSV files into one set of tables and answers lookups from them. Fields are
 * taken in sequence, so the order of the GetInt and SkipField calls is the column order of the
 * files. An entry of 0 means that nothing is set, and the action lookups use it to decide when to
 * fall back on another action.
 */
#include "game/figures/animation/animation_tables.h"

#include <array>
#include <map>
#include <utility>

#include "game/world/log_hooks.h"
#include "util/csv/csv_reader.h"

namespace {

// Index among a row's action values, counted from 0. The figure number and label come first, so
// this is field 135 of the row, also counted from 0.
constexpr int kCombatValueColumn = 133;
constexpr int kEmotes = 100;
// The last valid number itself, unlike kEmotes and kAnimationFigures, which are one past the last.
constexpr int kLastSoundAnimation = 199;

using ActionRow = std::array<int, kFigureActions>;

// The arrays are indexed directly by figure or emote number. Numbers start at 1, so index 0 stays
// zero.
struct AnimationTables {
    std::array<ActionRow, kAnimationFigures> kActions{};
    std::array<ActionRow, kAnimationFigures> kCombat{};
    std::array<int, kAnimationFigures> kCombatValues{};
    std::map<std::pair<int, int>, int> kSounds;
    std::array<std::array<int, 2>, kEmotes> kEmoteValues{};
};

AnimationTables& Tables()
{
    // Allocated once and not deleted, so the tables remain usable while other statics are
    // destroyed at exit.
    static auto* tables = new AnimationTables();
    return *tables;
}

bool IsFigure(int iFigure)
{
    return iFigure >= 1 && iFigure < kAnimationFigures;
}

// Reads rows of figure number, label and 200 actions until a figure number
// outside 1..499.
void ReadActionRows(CsvReader& kReader, const char* pcLogName, std::array<ActionRow, kAnimationFigures>& kTable)
{
    // Figures without a row in the new file must read 0, not the values of an earlier read.
    for (ActionRow& kRow : kTable)
        kRow.fill(0);
    while (kReader.NextRow()) {
        const int iFigure = kReader.GetInt(0);
        if (!IsFigure(iFigure))
            break;
        kReader.SkipField();
        // Takes one field for each of the 200 actions, so a second row for the same figure
        // replaces the first one whole.
        for (int& iValue : kTable[static_cast<std::size_t>(iFigure)])
            iValue = kReader.GetInt(0);
        WorldDebugLog("%s: fig#%d loaded\n", pcLogName, iFigure);
    }
}

// Does no range check; callers test the figure and action first.
int ActionEntry(const std::array<ActionRow, kAnimationFigures>& kTable, int iFigure, int iAction)
{
    return kTable[static_cast<std::size_t>(iFigure)][static_cast<std::size_t>(iAction)];
}

bool IsWeaponAction(int iAction)
{
    return iAction == 5 || iAction == 6 || iAction == 7 || iAction == 14 || iAction == 21;
}

}  // namespace

void ReadActionTable(CsvReader& kReader)
{
    ReadActionRows(kReader, "ANIMS.CSV", Tables().kActions);
}

void ReadCombatActionTable(CsvReader& kReader)
{
    AnimationTables& kTables = Tables();
    // The value is read as if it were an action, then moved out with 0 left in its place. A combat
    // lookup of action 133 therefore falls back to action 0 instead of returning it as an
    // animation.
    ReadActionRows(kReader, "CANIMS.CSV", kTables.kCombat);
    // The combat rows' value 133 is the figure's own value, not an action.
    for (std::size_t i = 0; i < kAnimationFigures; ++i)
        kTables.kCombatValues[i] = std::exchange(kTables.kCombat[i][kCombatValueColumn], 0);
}

void ReadAnimationSoundTable(CsvReader& kReader)
{
    auto& kSounds = Tables().kSounds;
    kSounds.clear();
    while (kReader.NextRow()) {
        const int iFigure = kReader.GetInt(0);
        const int iAnimation = kReader.GetInt(0);
        if (!IsFigure(iFigure) || iAnimation < 1 || iAnimation > kLastSoundAnimation)
            break;
        kReader.SkipField();
        const int iSound = kReader.GetInt(0);
        // If a figure and animation pair occurs twice, the later row wins.
        kSounds[{iFigure, iAnimation}] = iSound;
        WorldDebugLog("ANIMSOUNDMAP.CSV: animSetId %d animId %d creatureSoundId %d\n", iFigure, iAnimation, iSound);
    }
}

void ReadEmoteTable(CsvReader& kReader)
{
    auto& kEmoteValues = Tables().kEmoteValues;
    kEmoteValues = {};
    while (kReader.NextRow()) {
        const int iEmote = kReader.GetInt(0);
        if (iEmote < 1 || iEmote >= kEmotes)
            break;
        kReader.SkipField();
        auto& kValues = kEmoteValues[static_cast<std::size_t>(iEmote)];
        kValues[0] = kReader.GetInt(0);
        kValues[1] = kReader.GetInt(0);
    }
}

void LoadAnimationTables(const char* pcArchivePath)
{
    AnimationTables& kTables = Tables();
    // Everything is cleared up front because a missing file ends the load below: the tables not
    // reached would otherwise keep the data of an earlier load.
    for (auto* pkTable : {&kTables.kActions, &kTables.kCombat}) {
        for (ActionRow& kRow : *pkTable)
            kRow.fill(0);
    }
    kTables.kCombatValues.fill(0);
    kTables.kSounds.clear();
    struct TableFile {
        const char* pcName;
        const char* pcMissingName;  // as the log line names it
        void (*pfnRead)(CsvReader&);
    };
    constexpr TableFile kFiles[] = {{"anims.csv", "anim.csv", ReadActionTable},
                                    {"canims.csv", "canim.csv", ReadCombatActionTable},
                                    {"animsound.csv", "animsoundmap.csv", ReadAnimationSoundTable}};
    // The order matters when a file is missing: without canims.csv the ordinary actions are
    // loaded, but the combat actions and sounds stay empty.
    for (const TableFile& kFile : kFiles) {
        CsvReader kReader(kFile.pcName, pcArchivePath, 2);
        if (!kReader.IsOpen()) {
            WorldCriticalLog("*** Could not open %s\n", kFile.pcMissingName);
            return;
        }
        kFile.pfnRead(kReader);
    }
}

void LoadEmoteTable(const char* pcArchivePath)
{
    CsvReader kReader("emotes.csv", pcArchivePath, 2);
    if (!kReader.IsOpen())
        WorldCriticalLog("*** Could not open emotes.csv\n");
    // Called for a missing file too, so that the values of an earlier load are cleared.
    ReadEmoteTable(kReader);
}

int GetFigureAnimationId(int iFigure, int iAction, bool bCombat)
{
    if (!IsFigure(iFigure) || iAction < 0 || iAction >= kFigureActions)
        return 0;
    const AnimationTables& kTables = Tables();
    // Outside combat an empty entry falls back to the figure's action 0, and the result is 0 when
    // that is empty as well.
    if (!bCombat) {
        const int iId = ActionEntry(kTables.kActions, iFigure, iAction);
        return iId != 0 ? iId : ActionEntry(kTables.kActions, iFigure, 0);
    }
    const int iId = ActionEntry(kTables.kCombat, iFigure, iAction);
    if (iId != 0)
        return iId;
    // There is a single fallback, within the combat table. An empty action 6 gives the entry of
    // action 4, even if that is 0; an empty action 8 gives the entry of action 0.
    return ActionEntry(kTables.kCombat, iFigure, IsWeaponAction(iAction) ? 4 : 0);
}

int GetFigureCombatValue(int iFigure)
{
    return IsFigure(iFigure) ? Tables().kCombatValues[static_cast<std::size_t>(iFigure)] : 0;
}

int GetAnimationSound(int iFigure, int iAnimation)
{
    const auto& kSounds = Tables().kSounds;
    // Numbers out of range need no check, as they are simply not in the map. find is used because
    // operator[] would insert an entry for each miss.
    const auto it = kSounds.find({iFigure, iAnimation});
    return it != kSounds.end() ? it->second : 0;
}

int GetEmoteValue(int iEmote, int iWhich)
{
    if (iEmote < 1 || iEmote >= kEmotes || iWhich < 0 || iWhich > 1)
        return 0;
    return Tables().kEmoteValues[static_cast<std::size_t>(iEmote)][static_cast<std::size_t>(iWhich)];
}
