// The figure animation tables from untrusted bytes: the first byte picks
// the action table, the combat action table, the animation sound map or the
// emote table (read through the CSV reader with its two header lines); the
// rest is the file. Every accessor is then asked about the edges of its
// table.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "game/figures/animation/animation_tables.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

using TableReader = void (*)(CsvReader&);
constexpr TableReader kReaders[] = {ReadActionTable, ReadCombatActionTable, ReadAnimationSoundTable, ReadEmoteTable};
constexpr std::size_t kTableCount = sizeof kReaders / sizeof kReaders[0];

void AskEdges()
{
    for (int edge : {-1, 0, 1, 4, 5, 99, 100, 133, 199, 200, 498, 499, 500, 501}) {
        for (bool combat : {false, true})
            GetFigureAnimationId(edge, edge, combat);
        GetFigureAnimationId(edge, 0, false);
        GetFigureCombatValue(edge);
        GetAnimationSound(edge, edge % 201);
        GetEmoteValue(edge, 0);
        GetEmoteValue(edge, 1);
        GetEmoteValue(1, edge);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    MemoryStream stream;
    stream.InitCopy(data + 1, static_cast<std::int32_t>(size - 1));
    CsvReader reader(stream, 2);
    kReaders[data[0] % kTableCount](reader);
    AskEdges();
    return 0;
}
