#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/windows/crafting/recipe_file.h"

// A recipe file of any content loads for every realm; every text it holds is
// terminated, and every item the skills and groups name, and the lookups at
// and past the edges of the ranges the windows use, give a record and a
// terminated text. Each group the skills name is walked once, however many
// slots name it.
namespace {

// The texts walked by number; the texts past them are reached through the
// records that name them.
constexpr std::uint32_t kTextsWalked = 256;

void RequireText(const RecipeFile& file, std::uint32_t text, std::size_t size) {
    if (std::strlen(file.GetText(text)) > size + 2) std::abort();
}

void RequireItem(const RecipeFile& file, const RecipeItem& item, std::size_t size) {
    RequireText(file, item.nameText, size);
    for (const RecipeIngredient& ingredient : item.ingredients) RequireText(file, ingredient.nameText, size);
}

void RequireEdges(const RecipeFile& file, std::size_t size) {
    for (int skill : {-1, 0, 19, 20}) {
        for (int group : {-1, 0, 199, 200}) {
            if (skill >= 0 && skill < 20 && group >= 0 && group < 200 && !file.GetGroupName(skill, group))
                std::abort();
            for (int index : {-1, 0, 49, 50}) RequireItem(file, file.GetItem(skill, group, index), size);
        }
    }
}

void RequireNamedItems(const RecipeFile& file, std::size_t size) {
    std::vector<bool> walked(file.GetGroupCount(), false);
    for (int skill = 0; skill < 20; ++skill) {
        if (!file.GetTradeskillName(skill)) std::abort();
        const TradeskillEntry& entry = *file.GetTradeskill(skill);
        for (int group = 0; group < static_cast<int>(TradeskillEntry::kGroups); ++group) {
            const std::uint16_t number = entry.groups[static_cast<std::size_t>(group)];
            if (number == 0 || number >= walked.size() || walked[number]) continue;
            walked[number] = true;
            if (!file.GetGroupName(skill, group)) std::abort();
            for (int index = 0; index < static_cast<int>(RecipeGroup::kItems); ++index)
                RequireItem(file, file.GetItem(skill, group, index), size);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecipeFile file;
    for (int realm = 1; realm <= 3; ++realm) {
        file.Parse(data, size, realm);
        const std::uint32_t texts = std::min(file.GetTextCount(), kTextsWalked) + 2;
        for (std::uint32_t text = 0; text < texts; ++text) RequireText(file, text, size);
        RequireEdges(file, size);
        RequireNamedItems(file, size);
    }
    return 0;
}
