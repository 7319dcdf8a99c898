#pragma once

#include "ui/windows/tooltips/delve_text.h"

// Requirements above this name the style list entry (requirement - 100)
// that must come before.
inline constexpr int kRequirementStyleBase = 100;

// The line-3 word of each ability kind 1..6 (id 0 and no text: none).
struct KindWord {
    int textId = 0;
    const char* english = nullptr;
};
using KindWords = KindWord[6];

// How one list lays out its ability lines.
struct AbilityLayout {
    const KindWords* words;
    // The last attacker or defender opening code of the list; positions
    // (200 and up) only when positional is set.
    int lastOpening = 9;
    bool positional = true;
    // Spell lists: "Previous Style Req." whenever the requirement is not 0,
    // without the style's name; else when it is above 100, with the name.
    bool spellRequirement = false;
};

// The layouts of the examine window's abilities and spells.
extern const AbilityLayout kDelveAbilityLayout;
extern const AbilityLayout kDelveSpellLayout;

// Lines 1-7 of an ability; requiredStyle names the style a requirement above
// 100 asks for (none leaves line 7 empty).
void ComposeAbilityLines(DelveText& text, const ListedAbility& ability, const AbilityLayout& layout,
                         const char* requiredStyle);
