/*
 * Turns the packed recipe file of one realm into tables in memory and answers lookups by number.
 * LoadRecipeFile fetches the bytes from the archive and Parse copies them into a text block, item
 * and group records and trade skill entries, so nothing points into the file data afterwards.
 * Lookups go from skill to group to item through record numbers, where 0 means none, and names go
 * through GetText. The free functions at the end work on the single RecipeFile behind GameRecipes.
 * A reload replaces its tables, so record references and text pointers must not be kept across
 * one.
 */
#include "ui/windows/crafting/recipe_file.h"

#include "ui/manager/core/manager_hooks.h"
#include "util/archive/archive_file.h"

namespace {

constexpr const char* kNoText = "@@";
constexpr size_t kSectionDescriptorSize = 20;
constexpr size_t kFirstSectionOffset = 16;
constexpr size_t kIngredientSize = 8;
constexpr size_t kIngredientsOffset = 20;
// The last of a trade skill's 202 group words is its icon.
constexpr size_t kTradeskillIconOffset = 406;

// Builds the value lowest byte first, so neither the pointer's alignment nor the machine's byte
// order matters: hex 66 00 00 00 gives 102. The bytes are widened to unsigned before shifting,
// because a signed shift by 24 could overflow.
uint32_t ReadU32(const uint8_t* puc)
{
    return uint32_t{puc[0]} | uint32_t{puc[1]} << 8 | uint32_t{puc[2]} << 16 | uint32_t{puc[3]} << 24;
}

uint16_t ReadU16(const uint8_t* puc) { return static_cast<uint16_t>(puc[0] | puc[1] << 8); }

// True when count records of the size starting at offset lie inside the data.
bool TableFits(uint64_t uiOffset, uint64_t uiCount, uint64_t uiRecordSize, size_t uiSize)
{
    // Divides instead of multiplying, so a huge count cannot overflow, and the first test keeps
    // the subtraction from wrapping. With 100 bytes, offset 20 and 8-byte records, 10 records fit
    // and 11 do not.
    return uiOffset <= uiSize && uiCount <= (uiSize - uiOffset) / uiRecordSize;
}

// The caller must have checked that 84 bytes are readable: the last of the eight ingredients takes
// bytes 76 to 83.
RecipeItem ReadItem(const uint8_t* puc)
{
    RecipeItem kItem;
    kItem.nameText = ReadU32(puc);
    kItem.materialWord = puc[4];
    kItem.quickbarIndex = static_cast<int32_t>(ReadU32(puc + 8));
    kItem.icon = ReadU16(puc + 12);
    kItem.skillLevel = ReadU16(puc + 14);
    kItem.tier = ReadU16(puc + 16);
    for (size_t i = 0; i < RecipeItem::kIngredients; ++i) {
        const uint8_t* pucIngredient = puc + kIngredientsOffset + i * kIngredientSize;
        kItem.ingredients[i] = RecipeIngredient{ReadU32(pucIngredient), ReadU16(pucIngredient + 4), pucIngredient[6]};
    }
    return kItem;
}

RecipeGroup ReadGroup(const uint8_t* puc)
{
    RecipeGroup kGroup;
    kGroup.nameText = ReadU32(puc);
    for (size_t i = 0; i < RecipeGroup::kItems; ++i)
        kGroup.items[i] = ReadU16(puc + 4 + 2 * i);
    return kGroup;
}

TradeskillEntry ReadTradeskill(const uint8_t* puc)
{
    TradeskillEntry kEntry;
    kEntry.nameText = ReadU32(puc);
    for (size_t i = 0; i < TradeskillEntry::kGroups; ++i)
        kEntry.groups[i] = ReadU16(puc + 4 + 2 * i);
    kEntry.icon = ReadU16(puc + kTradeskillIconOffset);
    return kEntry;
}

// These live as long as the program, so a failed lookup can return a reference to them. Their name
// text of 0 marks them as empty.
const RecipeGroup kNoGroup{};
const RecipeItem kNoItem{};

}  // namespace

RecipeFile::LoadResult RecipeFile::Parse(const uint8_t* pucData, size_t uiSize, int iRealm)
{
    // Clearing first means a rejected file leaves empty tables, not those of the realm loaded
    // before.
    Clear();
    if (uiSize < kHeaderSize)
        return LoadResult::kTooShort;
    if (ReadU32(pucData) != kVersion)
        return LoadResult::kWrongVersion;
    const uint32_t uiTextSize = ReadU32(pucData + 4);
    const uint32_t uiTextCount = ReadU32(pucData + 8);
    // Each table is checked on its own, and one that does not fit stays empty while the result is
    // still kLoaded. The text index follows the text block directly, so it is tried only when the
    // block fits.
    if (TableFits(kHeaderSize, uiTextSize, 1, uiSize)) {
        const char* pcText = reinterpret_cast<const char*>(pucData + kHeaderSize);
        m_kTextBlock.assign(pcText, pcText + uiTextSize);
        // The last text ends inside the block even when the file does not end it.
        m_kTextBlock.push_back('\0');
        const uint64_t uiIndexOffset = uint64_t{kHeaderSize} + uiTextSize;
        if (TableFits(uiIndexOffset, uiTextCount, 4, uiSize)) {
            m_kTextOffsets.resize(uiTextCount);
            for (uint32_t i = 0; i < uiTextCount; ++i)
                m_kTextOffsets[i] = ReadU32(pucData + uiIndexOffset + 4 * uint64_t{i});
        }
    }

    const int iSection = iRealm == 2 || iRealm == 3 ? iRealm - 1 : 0;
    // Realm 3 uses the descriptor at 16 + 2 x 20 = 56, which ends at 76, the header size, so the
    // length check above covers all three descriptors.
    const uint8_t* pucSection = pucData + kFirstSectionOffset + iSection * kSectionDescriptorSize;
    const uint32_t uiItemCount = ReadU32(pucSection);
    const uint32_t uiGroupCount = ReadU32(pucSection + 4);
    const uint32_t uiItemOffset = ReadU32(pucSection + 8);
    const uint32_t uiGroupOffset = ReadU32(pucSection + 12);
    const uint32_t uiSkillOffset = ReadU32(pucSection + 16);
    // The descriptor's offsets count from the start of the file. The check also bounds the count,
    // so a damaged one cannot cause a huge reserve.
    if (TableFits(uiItemOffset, uiItemCount, kItemRecordSize, uiSize)) {
        m_kItems.reserve(uiItemCount);
        for (uint32_t i = 0; i < uiItemCount; ++i)
            m_kItems.push_back(ReadItem(pucData + uiItemOffset + uint64_t{i} * kItemRecordSize));
    }
    if (TableFits(uiGroupOffset, uiGroupCount, kGroupRecordSize, uiSize)) {
        m_kGroups.reserve(uiGroupCount);
        for (uint32_t i = 0; i < uiGroupCount; ++i)
            m_kGroups.push_back(ReadGroup(pucData + uiGroupOffset + uint64_t{i} * kGroupRecordSize));
    }
    // The skills load all together or not at all: 20 x 408 = 8,160 bytes must fit.
    if (TableFits(uiSkillOffset, 1, kTradeskillBlockSize, uiSize)) {
        for (size_t i = 0; i < kTradeskills; ++i)
            m_kTradeskills[i] = ReadTradeskill(pucData + uiSkillOffset + i * kTradeskillRecordSize);
    }
    return LoadResult::kLoaded;
}

void RecipeFile::Clear()
{
    m_kTextBlock.clear();
    m_kTextOffsets.clear();
    m_kItems.clear();
    m_kGroups.clear();
    m_kTradeskills.fill(TradeskillEntry{});
}

// With 10 bytes of text the block holds 11, so offset 9 is accepted, while offset 10, the added
// terminator, gives "@@".
const char* RecipeFile::GetText(uint32_t uiNumber) const
{
    // The block always ends with the terminator added at loading (past the
    // file's own text), so an offset inside the file's text is terminated.
    if (uiNumber >= m_kTextOffsets.size() || m_kTextOffsets[uiNumber] + size_t{1} >= m_kTextBlock.size())
        return kNoText;
    return m_kTextBlock.data() + m_kTextOffsets[uiNumber];
}

const TradeskillEntry* RecipeFile::GetTradeskill(int iSkill) const
{
    if (iSkill < 0 || iSkill >= static_cast<int>(kTradeskills))
        return nullptr;
    return &m_kTradeskills[static_cast<size_t>(iSkill)];
}

const char* RecipeFile::GetTradeskillName(int iSkill) const
{
    const TradeskillEntry* pkEntry = GetTradeskill(iSkill);
    return pkEntry ? GetText(pkEntry->nameText) : nullptr;
}

const RecipeGroup& RecipeFile::GetGroup(int iSkill, int iGroup) const
{
    const TradeskillEntry* pkEntry = GetTradeskill(iSkill);
    if (!pkEntry || iGroup < 0 || iGroup >= static_cast<int>(TradeskillEntry::kGroups))
        return kNoGroup;
    const uint16_t uiNumber = pkEntry->groups[static_cast<size_t>(iGroup)];
    // Record 0 of the table is never handed out, because a 0 in a slot means no group.
    return uiNumber != 0 && uiNumber < m_kGroups.size() ? m_kGroups[uiNumber] : kNoGroup;
}

// A slot without a group still gives a string, that of text 0 or "@@". Test the group's nameText
// to learn whether the group exists.
const char* RecipeFile::GetGroupName(int iSkill, int iGroup) const
{
    if (!GetTradeskill(iSkill) || iGroup < 0 || iGroup >= static_cast<int>(TradeskillEntry::kGroups))
        return nullptr;
    return GetText(GetGroup(iSkill, iGroup).nameText);
}

// Skill and group need no check here: GetGroup answers bad ones with the empty group, whose item
// numbers are all 0 and so lead to kNoItem.
const RecipeItem& RecipeFile::GetItem(int iSkill, int iGroup, int iIndex) const
{
    if (iIndex < 0 || iIndex >= static_cast<int>(RecipeGroup::kItems))
        return kNoItem;
    const uint16_t uiNumber = GetGroup(iSkill, iGroup).items[static_cast<size_t>(iIndex)];
    return uiNumber != 0 && uiNumber < m_kItems.size() ? m_kItems[uiNumber] : kNoItem;
}

// 600607 gives skill 6, group 607 / 200 = 3 and index 607 - 600 = 7. The final remainder keeps the
// index below 50.
RecipeId SplitRecipeId(int32_t iNumber)
{
    RecipeId kId;
    kId.skill = iNumber / 100000;
    kId.group = (iNumber % 100000) / 200;
    kId.index = (iNumber - kId.skill * 100000 - kId.group * 200) % 50;
    return kId;
}

namespace {

// Created on first use and never moved, so a reference to the RecipeFile itself stays valid across
// reloads.
RecipeFile& GameRecipes()
{
    static RecipeFile kRecipes;
    return kRecipes;
}

}  // namespace

void LoadRecipeFile(int iRealm)
{
    RecipeFile& kRecipes = GameRecipes();
    kRecipes.Clear();
    ArchiveFile kArchive;
    uint32_t uiSize = 0;
    const uint8_t* pucData = nullptr;
    if (kArchive.Open("data/ifd.mpk", false))
        pucData = kArchive.ReadEntry("tdl.crf", &uiSize);
    // A missing archive or entry is reported in the same way as a file shorter than the header.
    const RecipeFile::LoadResult eResult =
        pucData ? kRecipes.Parse(pucData, uiSize, iRealm) : RecipeFile::LoadResult::kTooShort;
    // A wrong version is only returned for data of at least the header size, so reading the
    // version again for the message stays in range.
    if (eResult == RecipeFile::LoadResult::kTooShort)
        ManagerCriticalLog("*** Could not open tdl.crf\n");
    else if (eResult == RecipeFile::LoadResult::kWrongVersion)
        ManagerCriticalLog("TDL.CRF -- Invalid Recipe Version [%d]\n", static_cast<int>(ReadU32(pucData)));
}

void FreeRecipeFile() { GameRecipes().Clear(); }

const RecipeFile& GetRecipeFile() { return GameRecipes(); }

const char* GetRecipeText(uint32_t uiNumber) { return GameRecipes().GetText(uiNumber); }

const TradeskillEntry* GetTradeskillEntry(int iSkill) { return GameRecipes().GetTradeskill(iSkill); }

const char* GetTradeskillName(int iSkill) { return GameRecipes().GetTradeskillName(iSkill); }

const RecipeGroup& GetRecipeRecord(int iSkill, int iGroup) { return GameRecipes().GetGroup(iSkill, iGroup); }

const char* GetRecipeGroupName(int iSkill, int iGroup) { return GameRecipes().GetGroupName(iSkill, iGroup); }

const RecipeItem& GetRecipeItem(int iSkill, int iGroup, int iIndex)
{
    return GameRecipes().GetItem(iSkill, iGroup, iIndex);
}
