// Rows per second of a 100,000-row game-data table read with the typed
// getters.

#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kRows = 100000;

// The fixed seed gives the same table text in each run, so timings can be compared.
class TableStream : public MemoryStream {
public:
    TableStream() {
        std::mt19937 random(3);
        // Two heading lines, names then types, match the 2 that BM_CsvRows passes to CsvReader.
        std::string text = "id,name,level,scale,icon,flags,description,cost\n"
                           "int,string,int,float,int,int,string,int\n";
        for (int row = 0; row < kRows; ++row)
            text += std::to_string(row) + ",Spell name " + std::to_string(random() % 1000) + "," +
                    std::to_string(random() % 50) + "," + std::to_string(random() % 100) + ".5," +
                    std::to_string(random() % 4000) + ",0x" + std::to_string(random() % 256) +
                    ",\"A description, with commas\"," + std::to_string(random() % 100000) + "\r\n";
        InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    }
};

void BM_CsvRows(benchmark::State& state) {
    // Static, so the table is built once, ahead of the timed loop, even when the library calls
    // this function again.
    static TableStream table;
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The stream is shared by all iterations and the last one left it at its end.
        table.Seek(0);
        CsvReader reader(table, 2);
        char name[64];
        char description[128];
        while (reader.NextRow()) {
            // The getters carry no column index, so these calls must follow the heading's order,
            // one for each of the eight columns.
            int id = reader.GetInt(0);
            reader.GetString(name, sizeof(name), "");
            int level = reader.GetInt(0);
            float scale = reader.GetFloat(1.0f);
            int icon = reader.GetInt(0);
            reader.SkipField();
            reader.GetString(description, sizeof(description), "");
            int cost = reader.GetInt(0);
            // Using the sum keeps the compiler from dropping the parsed values.
            benchmark::DoNotOptimize(id + level + icon + cost + scale);
            ++rows;
        }
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_CsvRows)->Unit(benchmark::kMillisecond);

}  // namespace
