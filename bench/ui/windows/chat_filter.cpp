// The chat filter on a 3,000-character line with a full table of 75
// role-play entries and the bad-word pass, in paired rounds against a plain
// loop over the same data (std::string find and replace, a fresh lower-case
// copy after every replacement). Also reports the allocations of one call
// of each side.

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "platform/runtime/crt_rand.h"
#include "ui/windows/chat/chat_filters.h"

namespace {

// Measures what one filter call costs in time and in allocations against a simple reference.
// FilterData derives the table and the line from a fixed seed, so successive runs work on the same
// input. The benchmark loads the entries into the chat filters with AddRpFilter and hands the same
// entries to PlainFilter as an argument. Both sides run once before anything is counted, then once
// for the allocation counts, then in the paired rounds. The loaded table outlives the call, hence
// the reset at both ends.
constexpr std::size_t kLineLength = 3000;
const char* const kBadWords[] = {"crap", "damn", "bastard", "bloody", "bugger", "jerk", "idiot", "moron"};

struct Entry {
    std::string word;
    std::string replacement;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Entries run in table order, each over the text the earlier ones left, so a later entry can match
// a replacement just put in. The bad-word pass comes last and sees the finished text.
std::string PlainFilter(const std::vector<Entry>& entries, std::string text) {
    for (const Entry& entry : entries) {
        const std::string word = Lower(entry.word);
        std::string lower = Lower(text);
        std::size_t from = 0;
        bool stop = false;
        for (std::size_t at; (at = lower.find(word, from)) != std::string::npos;) {
            const std::size_t end = at + word.size();
            // A match counts only as a whole word, with no letter on either side. With "oak" in
            // "soak oak1", the match at 1 follows an "s", so the search resumes at 4; the match at
            // 5 stands between a blank and a digit and is replaced.
            if ((at > 0 && Letter(lower[at - 1])) || (end < lower.size() && Letter(lower[end]))) {
                from = end;
                continue;
            }
            text = text.substr(0, at) + entry.replacement + text.substr(end);
            // Growth past the limit ends the whole table, not just this entry, and the overlong
            // text is kept.
            if (text.size() > kLineLength) {
                stop = true;
                break;
            }
            lower = Lower(text);
            // Resuming behind the replacement keeps an entry whose replacement contains its own
            // word from matching itself forever.
            from = at + entry.replacement.size();
        }
        if (stop) break;
    }
    std::string lower = Lower(text);
    CrtSrand(static_cast<unsigned>(std::time(nullptr)));
    for (const char* bad : kBadWords) {
        for (std::size_t at; (at = lower.find(bad)) != std::string::npos;) {
            for (std::size_t i = at; i < at + std::strlen(bad); ++i) {
                // Writing to both copies keeps their positions equal and breaks up the match, so
                // the search from the start can move on. The fill is a character from 32 to 127.
                text[i] = lower[i] = static_cast<char>(CrtRand() % 96 + 32);
            }
        }
    }
    return text;
}

// 75 entries whose replacements are no longer than their words, so that the
// whole table runs over the whole line, and a line full of their words in
// every case, glued by blanks, digits and punctuation, with a few bad words.
struct FilterData {
    std::vector<Entry> entries;
    std::string line;

    FilterData() {
        std::mt19937 random(75);
        auto word = [&](int least, int most) {
            std::string text(std::uniform_int_distribution<int>(least, most)(random), 'a');
            for (char& c : text) c = static_cast<char>('a' + random() % 26);
            return text;
        };
        while (entries.size() < kRpFilterEntries) {
            const std::string text = word(3, 10);
            bool known = false;
            for (const Entry& entry : entries) known = known || entry.word == text;
            if (!known) entries.push_back({text, word(1, static_cast<int>(text.size()))});
        }
        static const char* const kGlue[] = {" ", ", ", ". ", "1 ", "-", "! "};
        while (line.size() < kLineLength) {
            std::string piece = random() % 3 == 0 ? word(2, 8) : entries[random() % entries.size()].word;
            if (random() % 4 == 0) piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
            // Comes after the capitalising, so bad words go in lower case. The 8 must not exceed
            // the size of kBadWords.
            if (random() % 40 == 0) piece = kBadWords[random() % 8];
            line += piece + kGlue[random() % 6];
        }
        line.resize(kLineLength);
    }
};

void BM_ChatFilter(benchmark::State& state) {
    const FilterData data;
    ResetChatFilters();
    for (const Entry& entry : data.entries) AddRpFilter(entry.word.c_str(), entry.replacement.c_str());
    char filtered[kChatFilterTextSize];
    std::string plain;

    FilterChatText(data.line.c_str(), filtered);
    plain = PlainFilter(data.entries, data.line);
    // Compares lengths alone, as PlainFilter's fill characters depend on the clock.
    const std::size_t same = std::strlen(filtered) == plain.size() ? 1 : 0;

    const std::uint64_t beforeOurs = AllocationCount();
    FilterChatText(data.line.c_str(), filtered);
    const std::uint64_t oursAllocations = AllocationCount() - beforeOurs;
    const std::uint64_t beforePlain = AllocationCount();
    plain = PlainFilter(data.entries, data.line);
    const std::uint64_t plainAllocations = AllocationCount() - beforePlain;

    RunPairedRounds(
        state, [&] { FilterChatText(data.line.c_str(), filtered); benchmark::DoNotOptimize(filtered); },
        [&] { plain = PlainFilter(data.entries, data.line); benchmark::DoNotOptimize(plain.data()); });
    state.counters["ours_allocations"] = static_cast<double>(oursAllocations);
    state.counters["peer_allocations"] = static_cast<double>(plainAllocations);
    state.counters["same_length"] = static_cast<double>(same);
    ResetChatFilters();
}
BENCHMARK(BM_ChatFilter)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
