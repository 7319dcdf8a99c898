/*
 * Holds the tooltip texts in one map for the whole program: loading fills it from the CSV table,
 * lookups read it, and freeing empties it. The texts are kept raw, and line breaks are made anew
 * at each lookup.
 */
#include "ui/windows/tooltips/tooltip_texts.h"

#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kHeaderRows = 2;
constexpr int kTextSize = 1024;

TooltipTextMap g_kTooltipTexts;

}  // namespace

void ReadTooltipTexts(CsvReader& reader, TooltipTextMap& texts)
{
    char acText[kTextSize];
    while (reader.NextRow()) {
        const int iId = reader.GetInt(0);
        reader.SkipField();
        reader.GetString(acText, sizeof acText, "");
        if (iId != 0 && acText[0] != '\0')
            texts[iId] = acText;
    }
}

void LoadTooltipTexts()
{
    CsvReader kReader("tooltips.csv", GetFolderPath(kInstallFolder, "localdata.mpk"), kHeaderRows);
    // Loading does not empty the map first, so rows are merged over texts already there.
    ReadTooltipTexts(kReader, g_kTooltipTexts);
}

const TooltipTextMap& TooltipTexts() { return g_kTooltipTexts; }

void FreeTooltipBuffers() { g_kTooltipTexts.clear(); }

std::string TooltipFileText(int id)
{
    const auto it = g_kTooltipTexts.find(id);
    if (it == g_kTooltipTexts.end())
        return {};
    std::string kText;
    const std::string& kRaw = it->second;
    for (size_t i = 0; i < kRaw.size(); ++i) {
        // The bounds test lets a lone backslash at the very end through as an ordinary character.
        if (kRaw[i] == '\\' && i + 1 < kRaw.size() && kRaw[i + 1] == 'n') {
            kText += '\n';
            ++i;
        } else {
            kText += kRaw[i];
        }
    }
    return kText;
}
