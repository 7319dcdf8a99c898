// Reading every entry of a 50 MB archive of mixed data, beside zlib's own
// uncompress of the same compressed entries. Both report inflated bytes per
// second; their ratio is the archive layer's overhead.

#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

struct ArchiveFixture {
    std::string path;
    std::vector<std::string> names;
    std::vector<std::vector<std::uint8_t>> compressed;
    std::vector<std::uint32_t> sizes;
    std::uint64_t totalInflated = 0;
    std::uint64_t fileSize = 0;

    ArchiveFixture() {
        std::mt19937 random(7);
        std::vector<MpkInput> entries;
        std::uint64_t packedEstimate = 0;
        // The estimate runs about a tenth high; this lands near 50 MB of archive.
        for (int i = 0; packedEstimate < 56ull << 20; ++i) {
            MpkInput entry;
            entry.name = "data/entry_" + std::to_string(i) + (i % 3 == 0 ? ".bin" : ".csv");
            std::size_t size = 64 * 1024 + random() % (512 * 1024);
            entry.data.resize(size);
            switch (i % 3) {
            case 0:  // noise: does not compress
                for (auto& b : entry.data)
                    b = static_cast<std::uint8_t>(random());
                packedEstimate += size;
                break;
            case 1: {  // table text
                std::string text;
                while (text.size() < size)
                    text += std::to_string(random() % 100000) + ",name_" +
                            std::to_string(random() % 500) + "," + std::to_string(random() % 7) +
                            ".25,\"quoted, text\"\n";
                std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size),
                          entry.data.begin());
                packedEstimate += size / 4;
                break;
            }
            default:  // vertex-like floats with small noise
                for (std::size_t b = 0; b < size; ++b)
                    entry.data[b] = static_cast<std::uint8_t>(b % 12 < 8 ? (b / 12) & 0x3F
                                                                         : random() % 4);
                packedEstimate += size / 3;
                break;
            }
            totalInflated += size;
            entries.push_back(std::move(entry));
        }
        std::vector<std::uint8_t> bytes = BuildMpk("bench.mpk", entries);
        fileSize = bytes.size();
        path = (std::filesystem::temp_directory_path() / "bench.mpk").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));

        ArchiveFile archive;
        if (!archive.Open(path.c_str(), false))
            std::abort();
        for (std::uint32_t i = 0; i < archive.EntryCount(); ++i) {
            const ArchiveEntry& entry = archive.Entries()[i];
            names.emplace_back(entry.name);
            sizes.push_back(entry.uncompressedSize);
            // The same compressed bytes, cut out of the file for zlib alone.
            std::uint64_t dataStart = bytes.size();
            for (std::uint32_t j = 0; j < archive.EntryCount(); ++j)
                dataStart -= archive.Entries()[j].compressedSize;
            auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(dataStart + entry.offset);
            compressed.emplace_back(begin, begin + entry.compressedSize);
        }
    }
    ~ArchiveFixture() { std::remove(path.c_str()); }
};

ArchiveFixture& Fixture() {
    static ArchiveFixture fixture;
    return fixture;
}

void ReadAllEntries(benchmark::State& state, bool streamed) {
    ArchiveFixture& fixture = Fixture();
    for (auto _ : state) {
        ArchiveFile archive;
        if (!archive.Open(fixture.path.c_str(), streamed)) {
            state.SkipWithError("archive did not open");
            return;
        }
        for (const std::string& name : fixture.names) {
            std::uint32_t size = 0;
            benchmark::DoNotOptimize(archive.ReadEntry(name.c_str(), &size));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.totalInflated));
    state.counters["archive_MB"] = static_cast<double>(fixture.fileSize) / (1 << 20);
    state.counters["inflated_MB"] = static_cast<double>(fixture.totalInflated) / (1 << 20);
}

void BM_ArchiveReadAllMemory(benchmark::State& state) {
    ReadAllEntries(state, false);
}
BENCHMARK(BM_ArchiveReadAllMemory)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadAllStreamed(benchmark::State& state) {
    ReadAllEntries(state, true);
}
BENCHMARK(BM_ArchiveReadAllStreamed)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompressSameEntries(benchmark::State& state) {
    ArchiveFixture& fixture = Fixture();
    std::vector<std::uint8_t> output(*std::max_element(fixture.sizes.begin(), fixture.sizes.end()));
    for (auto _ : state) {
        for (std::size_t i = 0; i < fixture.compressed.size(); ++i) {
            uLongf size = fixture.sizes[i];
            uncompress(output.data(), &size, fixture.compressed[i].data(),
                       static_cast<uLong>(fixture.compressed[i].size()));
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.totalInflated));
}
BENCHMARK(BM_ZlibUncompressSameEntries)->Unit(benchmark::kMillisecond);

}  // namespace
