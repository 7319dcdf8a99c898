// Reading every entry of an archive, opening included, beside zlib alone doing
// the same work: reading the file, then checking each entry's CRC-32 and
// uncompressing it (the format requires the CRC, so that is the fair peer).
// Two archives: 50 MB of mixed data in large entries, and 10,000 small
// entries. Paired rounds; time_ratio is the archive layer's cost against the
// peer's.

#include "bench/support/paired_rounds.h"
#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Table-like text of about the given size.
std::vector<std::uint8_t> TableText(std::mt19937& random, std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += std::to_string(random() % 100000) + ",name_" + std::to_string(random() % 500) + "," +
                std::to_string(random() % 7) + ".25,\"quoted, text\"\n";
    return std::vector<std::uint8_t>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
}

// 50 MB of archive: noise, table text and vertex-like floats in turn.
std::vector<MpkInput> LargeEntries() {
    std::mt19937 random(7);
    std::vector<MpkInput> entries;
    std::uint64_t packedEstimate = 0;
    // The estimate runs about a tenth high; this lands near 50 MB of archive.
    for (int i = 0; packedEstimate < 56ull << 20; ++i) {
        MpkInput entry;
        entry.name = "data/entry_" + std::to_string(i) + (i % 3 == 0 ? ".bin" : ".csv");
        std::size_t size = 64 * 1024 + random() % (512 * 1024);
        switch (i % 3) {
        case 0:  // noise: does not compress
            entry.data.resize(size);
            for (auto& b : entry.data)
                b = static_cast<std::uint8_t>(random());
            packedEstimate += size;
            break;
        case 1:
            entry.data = TableText(random, size);
            packedEstimate += size / 4;
            break;
        default:  // vertex-like floats with small noise
            entry.data.resize(size);
            for (std::size_t b = 0; b < size; ++b)
                entry.data[b] = static_cast<std::uint8_t>(b % 12 < 8 ? (b / 12) & 0x3F : random() % 4);
            packedEstimate += size / 3;
            break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// 10,000 entries of 200 bytes to 4 kB of table text.
std::vector<MpkInput> SmallEntries() {
    std::mt19937 random(11);
    std::vector<MpkInput> entries;
    for (int i = 0; i < 10000; ++i) {
        MpkInput entry;
        entry.name = "tables/part_" + std::to_string(i) + ".csv";
        entry.data = TableText(random, 200 + random() % 3900);
        entries.push_back(std::move(entry));
    }
    return entries;
}

struct ArchiveFixture {
    std::string path;
    std::vector<std::string> names;
    // Where each entry's compressed bytes lie in the file, for the peer.
    struct Span {
        std::uint64_t start;
        std::uint32_t compressedSize, size, crc;
    };
    std::vector<Span> spans;
    std::uint64_t totalInflated = 0;
    std::uint64_t fileSize = 0;

    ArchiveFixture(const char* fileName, const std::vector<MpkInput>& entries) {
        std::vector<std::uint8_t> bytes = BuildMpk(fileName, entries);
        fileSize = bytes.size();
        path = (std::filesystem::temp_directory_path() / fileName).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        ArchiveFile archive;
        if (!archive.Open(path.c_str(), false))
            std::abort();
        std::uint64_t dataStart = bytes.size();
        for (std::uint32_t j = 0; j < archive.EntryCount(); ++j)
            dataStart -= archive.Entries()[j].compressedSize;
        for (std::uint32_t i = 0; i < archive.EntryCount(); ++i) {
            const ArchiveEntry& entry = archive.Entries()[i];
            names.emplace_back(entry.name);
            spans.push_back({dataStart + entry.offset, entry.compressedSize, entry.uncompressedSize, entry.crc});
            totalInflated += entry.uncompressedSize;
        }
    }
    ~ArchiveFixture() { std::remove(path.c_str()); }
};

ArchiveFixture& Large() {
    static ArchiveFixture fixture("bench.mpk", LargeEntries());
    return fixture;
}

ArchiveFixture& Small() {
    static ArchiveFixture fixture("bench_small.mpk", SmallEntries());
    return fixture;
}

// Our side: open the archive and read every entry by name.
void ReadThroughArchive(const ArchiveFixture& fixture, bool streamed) {
    ArchiveFile archive;
    if (!archive.Open(fixture.path.c_str(), streamed))
        std::abort();
    for (const std::string& name : fixture.names) {
        std::uint32_t size = 0;
        benchmark::DoNotOptimize(archive.ReadEntry(name.c_str(), &size));
    }
}

// The peer: read the file, then check and uncompress every entry where the
// directory says it lies.
void ReadThroughZlib(const ArchiveFixture& fixture, std::vector<std::uint8_t>& file,
                     std::vector<std::uint8_t>& output) {
    std::FILE* handle = std::fopen(fixture.path.c_str(), "rb");
    file.resize(fixture.fileSize);
    if (!handle || std::fread(file.data(), 1, file.size(), handle) != file.size())
        std::abort();
    std::fclose(handle);
    for (const ArchiveFixture::Span& span : fixture.spans) {
        const std::uint8_t* compressed = file.data() + span.start;
        if (crc32(0L, compressed, span.compressedSize) != span.crc)
            std::abort();
        uLongf size = span.size;
        uncompress(output.data(), &size, compressed, span.compressedSize);
        benchmark::DoNotOptimize(output.data());
    }
}

void CompareWithZlib(benchmark::State& state, ArchiveFixture& fixture, bool streamed) {
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> output(std::max_element(fixture.spans.begin(), fixture.spans.end(),
                                                      [](const auto& a, const auto& b) { return a.size < b.size; })
                                         ->size);
    RunPairedRounds<ThreadCpuClock>(
        state, [&] { ReadThroughArchive(fixture, streamed); }, [&] { ReadThroughZlib(fixture, file, output); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.totalInflated));
    state.counters["archive_MB"] = static_cast<double>(fixture.fileSize) / (1 << 20);
    state.counters["entries"] = static_cast<double>(fixture.names.size());
}

void BM_LargeArchiveMemoryVsZlib(benchmark::State& state) { CompareWithZlib(state, Large(), false); }
BENCHMARK(BM_LargeArchiveMemoryVsZlib)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_LargeArchiveStreamedVsZlib(benchmark::State& state) { CompareWithZlib(state, Large(), true); }
BENCHMARK(BM_LargeArchiveStreamedVsZlib)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_SmallEntriesMemoryVsZlib(benchmark::State& state) { CompareWithZlib(state, Small(), false); }
BENCHMARK(BM_SmallEntriesMemoryVsZlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SmallEntriesStreamedVsZlib(benchmark::State& state) { CompareWithZlib(state, Small(), true); }
BENCHMARK(BM_SmallEntriesStreamedVsZlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
