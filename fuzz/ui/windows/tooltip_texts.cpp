// The tooltip text file from untrusted bytes: every row read, and every text
// taken apart for its "%name%" symbols and built with and without values.

#include <cstdint>

#include "ui/windows/tooltips/tooltip_text.h"
#include "ui/windows/tooltips/tooltip_texts.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    MemoryStream stream;
    stream.InitCopy(data, static_cast<std::int32_t>(size));
    CsvReader reader(stream, 2);
    TooltipTextMap texts;
    ReadTooltipTexts(reader, texts);
    TooltipSymbols symbols;
    for (const auto& [id, text] : texts) {
        TooltipText tooltip{TooltipString(text.c_str()), {}};
        Tooltip_ParseSymbols(tooltip);
        for (const TooltipSymbolUse& use : tooltip.uses)
            if (use.position < 0 || use.position > static_cast<std::int32_t>(tooltip.text.Text().size()))
                __builtin_trap();
        BuildTooltipText(tooltip, symbols);
        if (!tooltip.uses.empty())
            symbols[tooltip.uses.front().name] = TooltipString(text.c_str());
        BuildTooltipText(tooltip, symbols);
    }
    return 0;
}
