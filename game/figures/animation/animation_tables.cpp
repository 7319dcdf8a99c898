#include "game/figures/animation/animation_tables.h"

#include <array>
#include <map>
#include <utility>

#include "util/csv/csv_reader.h"

namespace {

constexpr int kCombatValueColumn = 133;
constexpr int kEmotes = 100;

using ActionRow = std::array<int, kFigureActions>;

struct AnimationTables {
    std::array<ActionRow, kAnimationFigures> kActions{};
    std::array<ActionRow, kAnimationFigures> kCombat{};
    std::array<int, kAnimationFigures> kCombatValues{};
    std::map<std::pair<int, int>, int> kSounds;
    std::array<std::array<int, 2>, kEmotes> kEmoteValues{};
};

AnimationTables& Tables()
{
    static auto* tables = new AnimationTables();
    return *tables;
}

bool IsFigure(int iFigure)
{
    return iFigure >= 1 && iFigure < kAnimationFigures;
}

void ReadActionTable(const char* pcName, const char* pcArchive, std::array<ActionRow, kAnimationFigures>& kTable)
{
    kTable = {};
    CsvReader kReader(pcName, pcArchive, 2);
    while (kReader.NextRow()) {
        const int iFigure = kReader.GetInt(0);
        if (!IsFigure(iFigure))
            break;
        kReader.SkipField();
        for (int& iValue : kTable[static_cast<std::size_t>(iFigure)])
            iValue = kReader.GetInt(0);
    }
}

int ActionEntry(const std::array<ActionRow, kAnimationFigures>& kTable, int iFigure, int iAction)
{
    if (iAction < 0 || iAction >= kFigureActions)
        return 0;
    return kTable[static_cast<std::size_t>(iFigure)][static_cast<std::size_t>(iAction)];
}

bool IsWeaponAction(int iAction)
{
    return iAction == 5 || iAction == 6 || iAction == 7 || iAction == 14 || iAction == 21;
}

}  // namespace

void LoadAnimationTables(const char* pcArchivePath)
{
    AnimationTables& kTables = Tables();
    ReadActionTable("anims.csv", pcArchivePath, kTables.kActions);
    ReadActionTable("canims.csv", pcArchivePath, kTables.kCombat);
    for (int i = 0; i < kAnimationFigures; ++i)
        kTables.kCombatValues[static_cast<std::size_t>(i)] = ActionEntry(kTables.kCombat, i, kCombatValueColumn);
    kTables.kSounds.clear();
    CsvReader kReader("animsound.csv", pcArchivePath, 2);
    while (kReader.NextRow()) {
        const int iFigure = kReader.GetInt(0);
        const int iAnimation = kReader.GetInt(0);
        if (!IsFigure(iFigure) || iAnimation < 1 || iAnimation > 199)
            break;
        kReader.SkipField();
        kTables.kSounds[{iFigure, iAnimation}] = kReader.GetInt(0);
    }
}

void LoadEmoteTable(const char* pcArchivePath)
{
    AnimationTables& kTables = Tables();
    kTables.kEmoteValues = {};
    CsvReader kReader("emotes.csv", pcArchivePath, 2);
    while (kReader.NextRow()) {
        const int iEmote = kReader.GetInt(0);
        if (iEmote < 1 || iEmote >= kEmotes)
            break;
        kReader.SkipField();
        auto& kValues = kTables.kEmoteValues[static_cast<std::size_t>(iEmote)];
        kValues[0] = kReader.GetInt(0);
        kValues[1] = kReader.GetInt(0);
    }
}

int GetFigureAnimationId(int iFigure, int iAction, bool bCombat)
{
    if (!IsFigure(iFigure))
        return 0;
    const AnimationTables& kTables = Tables();
    if (!bCombat) {
        const int iId = ActionEntry(kTables.kActions, iFigure, iAction);
        return iId != 0 ? iId : ActionEntry(kTables.kActions, iFigure, 0);
    }
    const int iId = ActionEntry(kTables.kCombat, iFigure, iAction);
    if (iId != 0)
        return iId;
    return ActionEntry(kTables.kCombat, iFigure, IsWeaponAction(iAction) ? 4 : 0);
}

int GetFigureCombatValue(int iFigure)
{
    return IsFigure(iFigure) ? Tables().kCombatValues[static_cast<std::size_t>(iFigure)] : 0;
}

int GetAnimationSound(int iFigure, int iAnimation)
{
    const auto& kSounds = Tables().kSounds;
    const auto it = kSounds.find({iFigure, iAnimation});
    return it != kSounds.end() ? it->second : 0;
}

int GetEmoteValue(int iEmote, int iWhich)
{
    if (iEmote < 1 || iEmote >= kEmotes || iWhich < 0 || iWhich > 1)
        return 0;
    return Tables().kEmoteValues[static_cast<std::size_t>(iEmote)][static_cast<std::size_t>(iWhich)];
}
