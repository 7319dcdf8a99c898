#pragma once

class InterfaceManager;

// Drag kinds of the player's trade skills (by trade skill) and of recipes
// (by recipe number: trade skill x 100000 + group x 200 + entry).
inline constexpr int kDragKindTradeSkill = 44;
inline constexpr int kDragKindRecipe = 45;

// The icon of an entry of the player's tables a quick slot of a drag kind
// holds: abilities and specialisations by position, spell and style lines by
// line x 100 + entry (the character sheet's tables), trade skills as the
// skills page lists them, recipes from the recipes; -1 for another kind or
// an entry the tables do not hold.
int EntryIcon(InterfaceManager& kManager, int iKind, int iValue);

// Re-reads the icons of the quick-bar slots that hold such entries; a slot
// whose entry the tables do not hold keeps what it shows.
void RefreshEntryIcons(InterfaceManager& kManager);

// The index a quick-bar slot of a drag kind is used with: for a recipe the
// object index its item carries (0 for a recipe the recipes do not hold),
// for any other kind the slot's own index.
int QuickbarUseIndex(int iKind, int iIndex);
