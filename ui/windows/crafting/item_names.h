#pragma once

#include <cstddef>

class RecipeFile;
struct RecipeItem;

// The material and quality words that crafted item names are made of:
// words 0-99 of at most 19 characters, 100-199 of at most 29.
class MaterialWords {
public:
    static constexpr int kShortWords = 100;
    static constexpr int kLongWords = 100;
    static constexpr size_t kShortSize = 20;
    static constexpr size_t kLongSize = 30;

    // Fills both tables from the string table.
    void Compose();
    // Word 0-199; the empty text outside.
    const char* Get(int iNumber) const;

private:
    char m_aacShort[kShortWords][kShortSize] = {};
    char m_aacLong[kLongWords][kLongSize] = {};
};

// Fills the game's word tables (when the interface is created).
void ComposeItemName();
const MaterialWords& GetMaterialWords();

// The word shown for an item: its long material word above 99, its own name
// below 2, else its short material word.
const char* GetItemWord(const RecipeItem& kItem);
const char* GetItemWord(const RecipeFile& kRecipes, const RecipeItem& kItem);
// Ingredient 0-7 of the item as "count [word] name" (word after the name in
// languages other than 0 and 4); false and the empty text when there is none.
bool FormatIngredient(int iIndex, const RecipeItem& kItem, char* pcOut, size_t uiSize);
// The item's word and its group's name, or the word alone when they are the
// same; the group's name first in languages other than 0 and 4.
void GetCraftedItemName(int iSkill, int iGroup, int iIndex, char* pcOut, size_t uiSize);
// The same over the given recipes.
void ComposeCraftedItemName(const RecipeFile& kRecipes, int iSkill, int iGroup, int iIndex, char* pcOut,
                            size_t uiSize);
