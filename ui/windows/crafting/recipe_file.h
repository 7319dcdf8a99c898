#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One ingredient of a recipe: its name text (0 ends the list), how many and
// the material word put to the name.
struct RecipeIngredient {
    uint32_t nameText = 0;
    uint16_t count = 0;
    uint8_t materialWord = 0;
};

// An item a recipe group makes.
struct RecipeItem {
    static constexpr size_t kIngredients = 8;
    uint32_t nameText = 0;
    uint8_t materialWord = 0;
    // The object index a quickbar entry of the recipe carries.
    int32_t quickbarIndex = 0;
    uint16_t icon = 0;
    uint16_t skillLevel = 0;
    uint16_t tier = 0;
    std::array<RecipeIngredient, kIngredients> ingredients{};
};

// A recipe group: its name and the numbers of its items (0 no item).
struct RecipeGroup {
    static constexpr size_t kItems = 50;
    uint32_t nameText = 0;
    std::array<uint16_t, kItems> items{};
};

// A trade skill: its name, the numbers of its groups (0 no group) and the
// icon the player's skill lists show for it.
struct TradeskillEntry {
    static constexpr size_t kGroups = 200;
    uint32_t nameText = 0;
    std::array<uint16_t, kGroups> groups{};
    uint16_t icon = 0;
};

// The recipes of one realm, read from "tdl.crf". Every number read from the
// file is checked against the file's size: a table that does not lie inside
// it is left empty, a text outside the text block is none ("@@"), and
// numbers beyond a table's records give the empty record.
class RecipeFile {
public:
    static constexpr uint32_t kVersion = 102;
    static constexpr size_t kHeaderSize = 76;
    static constexpr size_t kItemRecordSize = 84;
    static constexpr size_t kGroupRecordSize = 104;
    static constexpr size_t kTradeskillRecordSize = 408;
    static constexpr size_t kTradeskills = 20;
    static constexpr size_t kTradeskillBlockSize = kTradeskills * kTradeskillRecordSize;

    enum class LoadResult { kLoaded, kWrongVersion, kTooShort };

    // Reads the section of realm 1, 2 or 3 (any other realm: realm 1).
    LoadResult Parse(const uint8_t* pucData, size_t uiSize, int iRealm);
    void Clear();

    uint32_t GetTextCount() const { return static_cast<uint32_t>(m_kTextOffsets.size()); }
    // Text n, or "@@" when n is not a text of the file.
    const char* GetText(uint32_t uiNumber) const;
    // Skill 0-19; none (nullptr) outside.
    const TradeskillEntry* GetTradeskill(int iSkill) const;
    const char* GetTradeskillName(int iSkill) const;
    // The group of slot 0-199 of skill 0-19; the empty group for slot 0 and
    // anything outside the ranges or the table.
    const RecipeGroup& GetGroup(int iSkill, int iGroup) const;
    // None outside skill 0-19 or group 0-199.
    const char* GetGroupName(int iSkill, int iGroup) const;
    // The item of slot 0-49 of a group; the empty item where there is none.
    const RecipeItem& GetItem(int iSkill, int iGroup, int iIndex) const;

    size_t GetItemCount() const { return m_kItems.size(); }
    size_t GetGroupCount() const { return m_kGroups.size(); }

private:
    std::vector<char> m_kTextBlock;
    std::vector<uint32_t> m_kTextOffsets;
    std::vector<RecipeItem> m_kItems;
    std::vector<RecipeGroup> m_kGroups;
    std::array<TradeskillEntry, kTradeskills> m_kTradeskills{};
};

// A craft number: trade skill x 100,000 + group x 200 + item index.
struct RecipeId {
    int skill = 0;
    int group = 0;
    int index = 0;
};
RecipeId SplitRecipeId(int32_t iNumber);

// The game's recipes: loaded from "data/ifd.mpk" when the interface is built
// and when its realm changes, freed with the interface.
void LoadRecipeFile(int iRealm);
void FreeRecipeFile();
const RecipeFile& GetRecipeFile();
const char* GetRecipeText(uint32_t uiNumber);
const TradeskillEntry* GetTradeskillEntry(int iSkill);
const char* GetTradeskillName(int iSkill);
const RecipeGroup& GetRecipeRecord(int iSkill, int iGroup);
const char* GetRecipeGroupName(int iSkill, int iGroup);
const RecipeItem& GetRecipeItem(int iSkill, int iGroup, int iIndex);
