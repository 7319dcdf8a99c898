/*
 * Keeps the character sheet in step with the experience, header and attribute messages. Handlers
 * decode the payload into the shared Sheet() record and then refresh the windows that draw from
 * it, so the record must be complete before the refresh calls. ApplySheetValuesDirect is the
 * exception and passes its values to the interface without storing them. The experience bar is
 * worked out from a table of thresholds built at compile time.
 */
#include "client/handlers/info/character_sheet_messages.h"

#include <algorithm>
#include <array>

#include "client/protocol/payload_reader.h"
#include "client/state/client_state.h"
#include "game/state/player/player_records.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/windows/character/character_sheet.h"
#include "util/string_table.h"

namespace {

// Entry 0 is 1, so that any experience at all lies past it. Entries 1 to 99 are 25 times the sum
// of the squares up to i: 25, 125, 350 and so on. Ten listed values follow, and entries 110 to 120
// are 2 to 12 times entry 109.
constexpr std::array<std::uint32_t, kExperienceThresholds> MakeThresholds() {
    std::array<std::uint32_t, kExperienceThresholds> t{};
    t[0] = 1;
    for (std::uint64_t i = 1; i <= 99; ++i) t[i] = static_cast<std::uint32_t>(25 * i * (i + 1) * (2 * i + 1) / 6);
    constexpr std::uint32_t kPastNinetyNine[] = {9111713,  10114001, 11226541, 12461460, 13832221,
                                                 15353765, 17042680, 18917374, 20998286, 23308097};
    for (int i = 0; i < 10; ++i) t[100 + i] = kPastNinetyNine[i];
    for (std::uint32_t k = 1; k <= 11; ++k) t[109 + k] = (k + 1) * t[109];
    return t;
}

constexpr std::array<std::uint32_t, kExperienceThresholds> kThresholds = MakeThresholds();
// Checks the end of the formula and both ends of the multiples while compiling, so a slip in the
// table stops the build.
static_assert(kThresholds[99] == 8208750 && kThresholds[110] == 46616194 && kThresholds[120] == 279697164);

constexpr int kChampionLevelTopic = 27;
constexpr int kChampionLevelTip = 2;
constexpr int kExperienceSound = 4;
constexpr int kResistMessage = 255;
constexpr int kRows = 9;
constexpr int kAttributes = 8;
constexpr int kLoweredAttribute = 2;

}  // namespace

// The index is not checked; it must lie from 0 to 120.
std::uint32_t ExperienceThreshold(int index) { return kThresholds[static_cast<std::size_t>(index)]; }

ExperienceBar ExperienceBarOf(std::uint32_t total) {
    if (total == 0) return {};
    if (total >= kThresholds.back()) return {100, 100};
    // Finds the first threshold above total, which needs the table in ascending order. The two
    // returns above keep i from 1 to 120, so both neighbours exist. A total of 75 lies between 25
    // and 125: i is 2, the step 20 and the percent 50.
    const auto above = std::upper_bound(kThresholds.begin(), kThresholds.end(), total);
    const auto i = static_cast<int>(above - kThresholds.begin());
    const double low = kThresholds[static_cast<std::size_t>(i - 1)];
    const double high = kThresholds[static_cast<std::size_t>(i)];
    // The step starts over at 0 with every tenth threshold.
    return {(i % 10) * 10, static_cast<int>((total - low) / (high - low) * 100.0)};
}

void ResetExperienceTracking() {
    CharacterSheet& sheet = Sheet();
    // Zero marks that no total has been seen; the next total other than 0 becomes the new starting
    // point.
    sheet.firstExperience = 0;
    sheet.experienceMessages = 0;
    sheet.experienceGained = 0;
}

void ApplyExperience(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::uint32_t total = reader.U32At(0);
    SetPlayerStat(1, reader.U16At(4));
    SetPlayerStat(2, reader.U32At(8));
    CharacterSheet& sheet = Sheet();
    const ExperienceBar bar = ExperienceBarOf(total);
    sheet.experienceStep = bar.step;
    sheet.experiencePercent = bar.percent;
    sheet.values[0] = reader.U16At(6);
    sheet.values[1] = reader.U16At(12);
    sheet.values[2] = static_cast<int>(reader.U32At(8));
    sheet.championValue = reader.U16At(14);
    if (sheet.firstExperience == 0 && total != 0) {
        sheet.firstExperience = total;
        sheet.experienceMessages = 0;
    } else {
        sheet.experienceGained = sheet.experienceMessages - sheet.firstExperience + total;
    }
    ++sheet.experienceMessages;
    RefreshStatsWindows();
    RefreshCharacterInfo();
    // The division drops the remainder: level 1 with a value of 1200 gives 1 + 1 and shows the
    // tip. It shows again with each message while the sum stays at 2.
    if (sheet.championValue / 1000 + sheet.championLevel == kChampionLevelTip) {
        IFM_ShowHousingHelp(kChampionLevelTopic, nullptr, GetGameText("Champion Level 1", 2269));
    }
    PlayInterfaceSound(Client().choice.currentRealm, kExperienceSound, 0);
}

void ApplySheetHeader(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int values[] = {reader.U8At(0), reader.U8At(1), reader.U16At(2), reader.U16At(4), reader.U16At(6)};
    std::copy(std::begin(values), std::end(values), Sheet().header);
    RefreshStatsWindows();
}

void ApplySheetValuesDirect(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    IFM_SetSheetValues(reader.U8At(0), reader.U8At(1), reader.U16At(2), reader.U16At(4), reader.U16At(6));
}

void ApplyAttributes(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int extra = reader.U8At(72);
    CharacterSheet& sheet = Sheet();
    // The payload holds columns, not rows: nine entries of each field in turn. Row 3 has its base
    // at 6, buff at 24, item bonus at 42, cap at 57 and other bonus at 66. Only the buff is
    // signed.
    auto row = [&reader](int i) {
        SheetRow r;
        r.base = reader.U16At(2 * i);
        r.buff = static_cast<std::int16_t>(reader.U16At(18 + 2 * i));
        r.itemBonus = reader.U16At(36 + 2 * i);
        r.itemCap = reader.U8At(54 + i);
        r.otherBonus = reader.U8At(63 + i);
        return r;
    };
    // Byte 72 has two uses: 255 marks the resist rows, and any other value is the extra bonus for
    // the attributes.
    if (extra == kResistMessage) {
        for (int i = 0; i < kRows; ++i) {
            SheetRow r = row(i);
            // Resists leave this bonus out of their total and store it as 0.
            r.otherBonus = 0;
            r.total = r.base + r.buff + std::min(r.itemBonus, r.itemCap);
            sheet.resists[i] = r;
        }
    } else {
        const bool attributeTwoLowered = reader.U8At(73) != 0;
        for (int i = 0; i < kAttributes; ++i) {
            SheetRow r = row(i);
            const int bonus = std::min(r.itemBonus, r.itemCap);
            // An extra of 5 adds 15 to rows 0 to 2, 10 to row 3 and nothing to the rest.
            r.extraBonus = i <= 2 ? extra * 3 : i == 3 ? extra * 2 : 0;
            r.total = r.base + r.buff + bonus + r.otherBonus + r.extraBonus;
            // Direction is 2 for lowered, 1 for raised and 0 for unchanged. Byte 73 can mark row 2
            // as lowered even when its buff is positive.
            if ((i == kLoweredAttribute && attributeTwoLowered) || r.buff < 0) {
                r.direction = 2;
            } else {
                r.direction = r.buff == 0 ? 0 : 1;
            }
            sheet.attributes[i] = r;
        }
        const int value = reader.U16At(74);
        sheet.attributeValue = value;
        // The same word is kept whole and as its two bytes: 0x0203 gives low 3 and high 2.
        sheet.attributeValueLow = value & 0xFF;
        sheet.attributeValueHigh = (value >> 8) & 0xFF;
    }
    ShowSheetRows();
    RefreshStatsWindows();
}
