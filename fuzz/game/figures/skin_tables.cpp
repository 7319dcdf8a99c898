// The figure skin tables from untrusted bytes: the first byte picks the table
// ("skins.csv", "pskins.csv" or "mskins.csv", read through the CSV reader
// with its two header lines); the rest is the file. Every record is then
// asked for its path and settled state at the edges of the tables.

#include <cstddef>
#include <cstdint>

#include "game/figures/skins/figure_skins.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

constexpr int kSources[] = {0, 1, 3};

void AskEdges()
{
    char acPath[512];
    for (int iNumber : {-1, 0, 1, 2, 7998, 7999, 8000}) {
        for (int iTable : {-1, 0, 1, 2, 3}) {
            if (const SkinRecord* pkRecord = GetSkinRecord(iNumber, iTable))
                SkinPath(*pkRecord, acPath, sizeof acPath);
            IsSkinSettled(iNumber, iTable, true);
        }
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
    ReadSkinTableRows(reader, kSources[data[0] % 3], true);
    AskEdges();
    FreeSkinTables();
    return 0;
}
