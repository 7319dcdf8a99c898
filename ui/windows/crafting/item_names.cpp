/*
 * Builds the display names of crafted items and their ingredients from recipe texts and a shared
 * table of material words. ComposeItemName has to run before names are built, because until then
 * every word reads as empty. Item names combine a word with the group's name, ingredients a count
 * with an optional word and a name, and the language decides which part comes first.
 * ComposeCraftedItemName works on the recipe file it is given; FormatIngredient reads names from
 * the loaded one.
 */
#include "ui/windows/crafting/item_names.h"

#include <cstdio>
#include <cstring>

#include "ui/windows/crafting/recipe_file.h"
#include "ui/windows/trade/trade_links.h"
#include "util/string_table.h"

namespace {

// The number is the word's place in the tables and the value recipes refer to; textId and the
// English text are what GetGameText is asked with.
struct WordText {
    int number;
    uint16_t textId;
    const char* text;
};

// Numbers 27, 28 and 90 to 100 are unused and read as empty. Text ids do not run in step with the
// numbers (79 has 2083, 80 has 1004), so both are written out. The same English word may appear
// twice under different text ids, as sapphire does at 64 and 76; these are separate entries. A new
// number must stay within 0-199, because Compose uses it as an index directly.
constexpr WordText kWords[] = {
    {1, 736, "cloth"},         {2, 737, "leather"},       {3, 738, "wood"},
    {4, 739, "metal"},         {5, 740, "organic"},       {6, 741, "paper"},
    {7, 742, "bronze"},        {8, 743, "iron"},          {9, 744, "mithril"},
    {10, 745, "asterite"},     {11, 746, "glass"},        {12, 747, "stone"},
    {13, 748, "laen"},         {14, 749, "alloy"},        {15, 750, "steel"},
    {16, 751, "soft"},         {17, 752, "rawhide"},      {18, 753, "tanned"},
    {19, 754, "cured"},        {20, 755, "hard"},         {21, 756, "rigid"},
    {22, 757, "embossed"},     {23, 758, "imbued"},       {24, 759, "runed"},
    {25, 760, "eldritch"},     {26, 761, "fine alloy"},   {29, 762, "adamantium"},
    {30, 763, "birch"},        {31, 764, "rowan"},        {32, 765, "elm"},
    {33, 766, "oaken"},        {34, 767, "ironwood"},     {35, 768, "heartwood"},
    {36, 769, "runewood"},     {37, 770, "stonewood"},    {38, 771, "ebonwood"},
    {39, 772, "dyrwood"},      {40, 773, "homespun"},     {41, 774, "woolen"},
    {42, 775, "linen"},        {43, 776, "brocade"},      {44, 777, "silk"},
    {45, 778, "gossamer"},     {46, 779, "sylvan"},       {47, 780, "seamist"},
    {48, 781, "nightshade"},   {49, 782, "wyvernskin"},   {50, 783, "leaf"},
    {51, 784, "bone"},         {52, 785, "vine"},         {53, 786, "shell"},
    {54, 787, "fossil"},       {55, 788, "amber"},        {56, 789, "coral"},
    {57, 790, "chitin"},       {58, 791, "copper"},       {59, 792, "ferrite"},
    {60, 793, "quartz"},       {61, 794, "dolomite"},     {62, 795, "cobalt"},
    {63, 796, "carbide"},      {64, 797, "sapphire"},     {65, 798, "diamond"},
    {66, 912, "netherite"},    {67, 913, "arcanite"},     {68, 914, "netherium"},
    {69, 915, "arcanium"},     {70, 916, "tempered"},     {71, 917, "duskwood"},
    {72, 918, "silksteel"},    {73, 919, "petrified"},    {74, 920, "crystalized"},
    {75, 1000, "emerald"},     {76, 1001, "sapphire"},    {77, 1002, "ruby"},
    {78, 1003, "diamond"},     {79, 2083, "aurulite"},    {80, 1004, "raw"},
    {81, 1005, "uncut"},       {82, 1006, "rough"},       {83, 1007, "flawed"},
    {84, 1008, "imperfect"},   {85, 1009, "polished"},    {86, 1010, "faceted"},
    {87, 1011, "precious"},    {88, 1012, "flawless"},    {89, 1013, "perfect"},
    {101, 799, "rough clout"}, {102, 800, "rough"},       {103, 801, "clout"},
    {104, 802, "rough flight"}, {105, 803, "standard"},   {106, 804, "footed clout"},
    {107, 805, "flight"},      {108, 806, "footed"},      {109, 807, "footed flight"},
    {110, 950, "keen footed flight"}, {111, 951, "blunt footed flight"}, {112, 952, "barbed footed flight"},
};

// The word comes before the name it qualifies in these languages.
bool WordFirst()
{
    // Asked for each name, so a language change affects the order at once, while the words
    // themselves change only with the next Compose.
    const int iLanguage = GetTradeLinks().language();
    return iLanguage == 0 || iLanguage == 4;
}

MaterialWords& GameWords()
{
    static MaterialWords kWords;
    return kWords;
}

}  // namespace

void MaterialWords::Compose()
{
    // Clearing first leaves numbers missing from the list empty and removes words from an earlier
    // call.
    std::memset(m_aacShort, 0, sizeof(m_aacShort));
    std::memset(m_aacLong, 0, sizeof(m_aacLong));
    for (const WordText& kWord : kWords) {
        const char* pcText = GetGameText(kWord.text, kWord.textId);
        // Longer texts are cut to the slot size, and "%s" keeps a percent sign in a text from
        // acting as a format. Number 8 goes to short slot 8 and number 112 to long slot 12; its
        // "barbed footed flight" has 20 characters, one more than a short slot holds.
        if (kWord.number < kShortWords)
            std::snprintf(m_aacShort[kWord.number], kShortSize, "%s", pcText);
        else
            std::snprintf(m_aacLong[kWord.number - kShortWords], kLongSize, "%s", pcText);
    }
}

// The pointer leads into the tables, so its text changes with the next Compose; copy it to keep
// it.
const char* MaterialWords::Get(int iNumber) const
{
    if (iNumber < 0 || iNumber >= kShortWords + kLongWords)
        return "";
    return iNumber < kShortWords ? m_aacShort[iNumber] : m_aacLong[iNumber - kShortWords];
}

void ComposeItemName() { GameWords().Compose(); }

const MaterialWords& GetMaterialWords() { return GameWords(); }

const char* GetItemWord(const RecipeItem& kItem) { return GetItemWord(GetRecipeFile(), kItem); }

const char* GetItemWord(const RecipeFile& kRecipes, const RecipeItem& kItem)
{
    // Both 0 and 1 select the item's own name here, so word 1 is never shown for an item.
    // FormatIngredient differs: there 0 alone means no word, and 1 gives "cloth".
    if (kItem.materialWord < 2)
        return kRecipes.GetText(kItem.nameText);
    return GameWords().Get(kItem.materialWord);
}

bool FormatIngredient(int iIndex, const RecipeItem& kItem, char* pcOut, size_t uiSize)
{
    // With no room even for the terminator the buffer is not touched; in the other failing cases
    // it holds the empty text.
    if (uiSize == 0)
        return false;
    pcOut[0] = '\0';
    if (iIndex < 0 || iIndex >= static_cast<int>(RecipeItem::kIngredients))
        return false;
    const RecipeIngredient& kIngredient = kItem.ingredients[static_cast<size_t>(iIndex)];
    // A name text of 0 marks an unused ingredient place.
    if (kIngredient.nameText == 0)
        return false;
    const char* pcName = GetRecipeText(kIngredient.nameText);
    if (kIngredient.materialWord == 0) {
        std::snprintf(pcOut, uiSize, "%d %s", kIngredient.count, pcName);
        return true;
    }
    const char* pcWord = GameWords().Get(kIngredient.materialWord);
    const bool bWordFirst = WordFirst();
    // For a count of 5, word 8 and the name "bars" this gives "5 iron bars" in languages 0 and 4
    // and "5 bars iron" in the others, using the English words. A text too long for the buffer is
    // cut, and the result is still true.
    std::snprintf(pcOut, uiSize, "%d %s %s", kIngredient.count, bWordFirst ? pcWord : pcName,
                  bWordFirst ? pcName : pcWord);
    return true;
}

void GetCraftedItemName(int iSkill, int iGroup, int iIndex, char* pcOut, size_t uiSize)
{
    ComposeCraftedItemName(GetRecipeFile(), iSkill, iGroup, iIndex, pcOut, uiSize);
}

void ComposeCraftedItemName(const RecipeFile& kRecipes, int iSkill, int iGroup, int iIndex, char* pcOut,
                            size_t uiSize)
{
    if (uiSize == 0)
        return;
    const char* pcWord = GetItemWord(kRecipes, kRecipes.GetItem(iSkill, iGroup, iIndex));
    const char* pcGroup = kRecipes.GetGroupName(iSkill, iGroup);
    // A group without a name counts as empty text, because strcmp and the formatting below need a
    // real string.
    if (!pcGroup)
        pcGroup = "";
    // Avoids doubling: an item whose word and group name are both "arrow" is shown as "arrow", not
    // "arrow arrow". The comparison is exact, including upper and lower case.
    if (std::strcmp(pcWord, pcGroup) == 0) {
        std::snprintf(pcOut, uiSize, "%s", pcWord);
        return;
    }
    const bool bWordFirst = WordFirst();
    // Word "steel" and group "dagger" give "steel dagger" in languages 0 and 4, otherwise "dagger
    // steel".
    std::snprintf(pcOut, uiSize, "%s %s", bWordFirst ? pcWord : pcGroup, bWordFirst ? pcGroup : pcWord);
}
