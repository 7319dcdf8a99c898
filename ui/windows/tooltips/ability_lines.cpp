#include "ui/windows/tooltips/ability_lines.h"

#include <cstdint>

#include "util/string_table.h"

namespace {


constexpr KindWord kAbilityWord{410, "Ability"};
constexpr KindWord kStyleWord{411, "Combat Style"};
constexpr KindWord kMagicalWord{415, "Magical Ability"};
constexpr KindWord kSongWord{416, "Song"};
constexpr KindWord kRealmWord{935, "Realm Ability"};

constexpr KindWords kDelveAbilityWords = {kAbilityWord, kStyleWord, kMagicalWord, kSongWord, kRealmWord, {}};
constexpr KindWords kDelveSpellWords = {kAbilityWord, kStyleWord, kMagicalWord, kSongWord, kMagicalWord, {}};

}  // namespace

const AbilityLayout kDelveAbilityLayout{&kDelveAbilityWords, 9, true, false};
const AbilityLayout kDelveSpellLayout{&kDelveSpellWords, 9, true, true};

void ComposeAbilityLines(DelveText& text, const ListedAbility& ability, const AbilityLayout& layout,
                         const char* requiredStyle)
{
    text.Set(1, "%s", ability.name);
    SetLevelWordLine(text, 2, ability.level);
    if (ability.kind >= 1 && ability.kind <= 6) {
        const KindWord& kWord = (*layout.words)[ability.kind - 1];
        if (kWord.english)
            text.Set(3, "%s", GetGameText(kWord.english, static_cast<std::uint16_t>(kWord.textId)));
    }
    if (ability.kind == kAbilityStyle) {
        // Without positional, codes from 200 become -1, which SetOpeningLine matches to no range.
        const int iOpening = !layout.positional && ability.opening >= 200 ? -1 : ability.opening;
        SetOpeningLine(text, 5, iOpening, layout.lastOpening);
        const bool bRequires =
            layout.spellRequirement ? ability.requirement != 0 : ability.requirement > kRequirementStyleBase;
        if (bRequires) {
            text.Set(6, "%s", GetGameText("Previous Style Req.", 414));
            if (!layout.spellRequirement && requiredStyle)
                text.Set(7, "%s", requiredStyle);
        }
    } else if (ability.kind == kAbilitySong) {
        SetInstrumentLine(text, 5, ability.requirement);
    }
}
