/*
 * Builds, for each figure row and hair number, a map from head morph to hair morph target by
 * parsing text attached to the hair models. The part map and the partial models must be loaded
 * before the build, since it reads both. Lookups afterwards just return a reference into the
 * table.
 */
#include "game/figures/catalogue/hair_morph_maps.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/templates/figure_part_names.h"
#include "game/figures/templates/partial_models.h"

namespace {

constexpr int kRows = 250;
constexpr int kHairNumbers = 25;

using HairMaps = std::array<std::array<std::map<int, int>, kHairNumbers + 1>, kRows>;

HairMaps& Maps()
{
    // Allocated once and not deleted, so returned references stay valid until exit; a rebuild
    // changes the maps they refer to.
    static auto* maps = new HairMaps();
    return *maps;
}

// Adds the entries of one text's lines ("hm<target>=<head morph>").
void ReadMorphLines(const char* pcText, std::map<int, int>& kMap)
{
    std::string kLine;
    for (const char* pc = pcText;; ++pc) {
        // A carriage return or the terminator ends a line. A newline after it stays at the front
        // of the next line and does no harm, as "hm" is searched for anywhere in the line.
        if (*pc != '\r' && *pc != '\0') {
            kLine += static_cast<char>(std::tolower(static_cast<unsigned char>(*pc)));
            continue;
        }
        const std::size_t uiAt = kLine.find("hm");
        const std::size_t uiEquals = uiAt == std::string::npos ? uiAt : kLine.find('=', uiAt);
        if (uiEquals != std::string::npos) {
            // For "HM3=12" the lowered line gives target 3, where atoi stops at the equals sign,
            // and head morph 12, stored as map[12] = 3. A repeated head morph keeps its last
            // target.
            const int iTarget = std::atoi(kLine.c_str() + uiAt + 2);
            const int iHeadMorph = std::atoi(kLine.c_str() + uiEquals + 1);
            kMap[iHeadMorph] = iTarget;
        }
        kLine.clear();
        if (*pc == '\0')
            break;
    }
}

}  // namespace

void BuildHairMorphMaps()
{
    for (int iRow = 1; iRow < kRows; ++iRow) {
        for (int i = 0; i < kHairNumbers; ++i) {
            std::map<int, int>& kMap = Maps()[static_cast<std::size_t>(iRow)][static_cast<std::size_t>(i + 1)];
            // Cleared before the model is checked, so a hair without a loaded model ends up with
            // an empty map and not an old one.
            kMap.clear();
            const int iPartial = GetFig3MapValue(iRow, kHairSlot, i);
            NiNode* pkPartial = GetPartialModel(iPartial);
            const char* pcName = GetPartialModelName(iPartial);
            if (!pkPartial || pcName[0] == '\0')
                continue;
            NiAVObject* pkObject = FindObjectNoCase(pkPartial, pcName);
            for (uint32_t e = 0; pkObject && e < pkObject->GetExtraDataCount(); ++e) {
                // Extra data of other kinds casts to null and is passed over.
                const auto* pkText = NiDynamicCast<NiStringExtraData>(pkObject->GetExtraDataAt(e));
                if (pkText && pkText->GetValue())
                    ReadMorphLines(pkText->GetValue(), kMap);
            }
        }
    }
}

const std::map<int, int>& GetHairMorphMap(int iRow, int iHair)
{
    static const std::map<int, int> kEmpty;
    if (iRow < 0 || iRow >= kRows || iHair < 1 || iHair > kHairNumbers)
        return kEmpty;
    return Maps()[static_cast<std::size_t>(iRow)][static_cast<std::size_t>(iHair)];
}
