#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/windows/crafting/recipe_file.h"

// A recipe file of any content loads for every realm, and every lookup in
// the ranges the windows use gives a record and a terminated text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecipeFile file;
    for (int realm = 1; realm <= 3; ++realm) {
        file.Parse(data, size, realm);
        for (std::uint32_t text = 0; text < 64; ++text)
            if (std::strlen(file.GetText(text)) > size + 2) std::abort();
        for (int skill = 0; skill < 20; ++skill) {
            if (!file.GetTradeskillName(skill)) std::abort();
            for (int group = 0; group < 200; group += 11) {
                if (!file.GetGroupName(skill, group)) std::abort();
                for (int index = 0; index < 50; index += 7) {
                    const RecipeItem& item = file.GetItem(skill, group, index);
                    if (std::strlen(file.GetText(item.nameText)) > size + 2) std::abort();
                    if (std::strlen(file.GetText(item.ingredients[0].nameText)) > size + 2) std::abort();
                }
            }
        }
    }
    return 0;
}
