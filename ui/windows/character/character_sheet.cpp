/*
 * Keeps the one character sheet and turns the raw bytes of a player record into what the interface
 * shows. BuildCharacterSheet stores a record and derives the information lines and name-plate
 * texts from it; RefreshCharacterInfo repeats that from the stored bytes. ShowSheetRows goes the
 * other way, writing the attribute and resist rows back into the stored record before handing it
 * on. These functions share the single sheet that Sheet() returns.
 */
#include "ui/windows/character/character_sheet.h"

#include <cstring>

#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_sheet_lists.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"

namespace {

CharacterSheet gSheet;

// Where the player record keeps what the information lines show.
enum PlayerRecordField : int {
    kProfession = 256,
    kRace = 320,
    kBaseClass = 384,
    kGuild = 448,
    kGuildRank = 512,
    kTitle = 576,
    kMasterLevel = 652,
    kMasterTitle = 656,
    kRealmRank = 788,
    kRealmLevel = 792,
    kRealmTitle = 796,
    kCraftTitle = 868,
    kHouseLot = 1060,
    kRealmSkillPoints = 1088,
    kBountyPoints = 1092,
    kAttributeTotals = 1096,
    kAttributeDirections = 1128,
    kResistTotals = 1324,
    kResistItemBonuses = 1360,
};
// The record keeps eight attributes; the sheet's ninth row has no place.
constexpr int kRecordAttributes = 8;

// Copying bytes makes the write independent of alignment; the caller must keep offset + 4 within
// the record.
void PutInt(std::uint8_t* record, int offset, std::int32_t value) { std::memcpy(record + offset, &value, sizeof value); }

// A text too long for the array is cut to N - 1 characters so that the closing zero fits: 80
// characters into a 64-byte array keep 63.
template <std::size_t N>
void CopyText(char (&out)[N], const std::uint8_t* record, int offset, int size) {
    const std::string_view text = RecordText(record, offset, size);
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace

CharacterSheet& Sheet() { return gSheet; }

CharacterSheetTexts ReadCharacterSheetTexts(const std::uint8_t* record) {
    CharacterSheetTexts texts;
    CopyText(texts.profession, record, kProfession, kSheetTextSize);
    CopyText(texts.race, record, kRace, kSheetTextSize);
    CopyText(texts.baseClass, record, kBaseClass, kSheetTextSize);
    CopyText(texts.guild, record, kGuild, kSheetTextSize);
    CopyText(texts.guildRank, record, kGuildRank, kSheetTextSize);
    CopyText(texts.title, record, kTitle, kSheetTextSize);
    // The next field bounds this one, so at most 788 - 656 = 132 bytes are considered.
    CopyText(texts.masterLevelName, record, kMasterTitle, kRealmRank - kMasterTitle);
    CopyText(texts.realmTitle, record, kRealmTitle, kSheetTextSize);
    CopyText(texts.craftTitle, record, kCraftTitle, kSheetTextSize);
    texts.masterLevel = RecordInt(record, kMasterLevel);
    // The realm value counts ten levels a rank from rank 1 level 0.
    const std::int64_t realm =
        (static_cast<std::int64_t>(RecordInt(record, kRealmRank)) - 1) * 10 + RecordInt(record, kRealmLevel);
    // Rank 5 level 3 gives (5 - 1) * 10 + 3 = 43; rank 0 level 0 gives -10, stored as 0. The
    // 64-bit sum keeps extreme record values from overflowing before they are limited.
    texts.realmValue = realm < 0 ? 0 : realm > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(realm);
    texts.realmSkillPoints = RecordInt(record, kRealmSkillPoints);
    texts.bountyPoints = RecordInt(record, kBountyPoints);
    texts.houseLot = RecordInt(record, kHouseLot);
    return texts;
}

bool BuildCharacterSheet(const std::uint8_t* record) {
    if (record == nullptr) return false;
    // Exactly kPlayerRecordSize bytes are read, so the caller must pass a full record. A new
    // record also replaces the totals ShowSheetRows wrote into the previous one.
    std::memcpy(gSheet.playerRecord.data(), record, kPlayerRecordSize);
    gSheet.hasPlayerRecord = true;
    const CharacterSheetTexts texts = ReadCharacterSheetTexts(record);
    CharacterInfoList lines;
    BuildCharacterInfoLines(texts, lines);
    IFM_SetAdditionalInfo(reinterpret_cast<const std::uint8_t*>(lines.lines));
    return UpdateNamePlateTexts(texts, gSheet.namePlate);
}

void RefreshCharacterInfo() {
    WatchCall("RefreshCharacterInfo");
    if (gSheet.hasPlayerRecord) BuildCharacterSheet(gSheet.playerRecord.data());
}

void RefreshStatsWindows() {
    WatchCall("RefreshStatsWindows");
    // Asking the manager for the panel marks it for redrawing.
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->GetWindowByIndex(kWindowStats);
}

void ShowSheetRows() {
    std::uint8_t* record = gSheet.playerRecord.data();
    for (int i = 0; i < kRecordAttributes; ++i) {
        // Eight totals fill offsets 1096 to 1127, right up to the directions at 1128, so a ninth
        // would overwrite the first direction.
        PutInt(record, kAttributeTotals + 4 * i, gSheet.attributes[i].total);
        PutInt(record, kAttributeDirections + 4 * i, gSheet.attributes[i].direction);
    }
    for (int i = 0; i < kSheetResists; ++i) {
        PutInt(record, kResistTotals + 4 * i, gSheet.resists[i].total);
        PutInt(record, kResistItemBonuses + 4 * i, gSheet.resists[i].itemBonus);
    }
    IFM_SetCharacterStats(record);
}
