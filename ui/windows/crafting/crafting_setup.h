#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GridPanel;
struct CodeBuiltParts;

// The interface's trade skill window over the game's recipes: built with the
// interface (which loads the recipes of the player's realm and the material
// words), shown per trade skill, and reloaded when the crafting realm
// changes. Nothing happens without an interface.

// The trade skill window of its window index, or none for other indices.
std::unique_ptr<GridPanel> BuildTradeSkillPanel(int iWindowIndex, const CodeBuiltParts& kParts);
// Shows the window on the trade skill, or hides it when it shows that skill.
void ToggleTradeSkillWindow(int iSkill);
// The player's trade skills (20 records of 92 bytes) for the window, each
// record's icon first set from its trade skill's entry of the recipes.
void SetTradeSkills(uint8_t* pucRecords);
// Sets each record's icon to its trade skill's icon in the recipes; records
// of skills outside the recipes, or without recipes loaded, keep theirs.
void SetTradeSkillIcons(uint8_t* pucRecords);
// Loads the recipes of realm 1, 2 or 3 and lays the window out again.
void SetCraftRealm(int iRealm);
// The icon and the quick-bar object index of the recipe item a recipe number
// names; false when the loaded recipes hold no such item.
bool GetRecipeQuickbarEntry(int iRecipe, int& iIcon, int& iObjectIndex);
// The info window's title, the recipe's name, and its text: "Level: %d"
// when the recipe has a level, then one line for each of the ten component
// places, empty where the recipe has no such component.
void DescribeRecipe(int iRecipe, std::string& kTitle, std::string& kText);
