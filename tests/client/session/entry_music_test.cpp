/*
 * Feeds a small zones text through ChooseEntryMusic and checks the name, the track flag and the
 * track number it gives back. One table of cases covers proxy sections, Ashcrown names, numeric
 * names and a missing section, and a second test checks the limit on the name's length. Each
 * lookup reads from its own new stream, so no read position carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/session/world/entry_music.h"
#include "util/stream/memory_stream.h"

namespace {

// Region 3 points at region 1 and also names music of its own, so a lookup that missed the proxy
// would give mp3_Ignored instead of mp3_Own.
constexpr char kZonesDat[] =
    "[region001]\nentry_music=mp3_Own\n"
    "[region002]\nproxy_region=0\nentry_music=mp3_Second\nAshcrown_entry_music=\n"
    "[region003]\nproxy_region=1\nentry_music=mp3_Ignored\n"
    "[region004]\nentry_music=12\n"
    "[region005]\nentry_music=mp3_Plain\nAshcrown_entry_music=mp3_Ashen\n"
    "[region006]\nentry_music=7x\n";

struct MusicCase {
    int region;
    bool ashcrown;
    const char* name;
    bool isTrack;
    // Zero where isTrack is false. For 7x the leading digit alone gives 7, while the name stays
    // 7x.
    int track;
};

TEST(EntryMusic, RegionProxyAshcrownAndTrackNumbers) {
    const MusicCase cases[] = {
        {1, false, "mp3_Own", false, 0},
        {2, true, "mp3_Second", false, 0},       // proxy 0 and an empty Ashcrown name: its own music
        {3, false, "mp3_Own", false, 0},         // the proxy region's section
        {4, false, "12", true, 12},              // a number is a track number
        {5, false, "mp3_Plain", false, 0},
        {5, true, "mp3_Ashen", false, 0},
        {6, false, "7x", true, 7},
        {9, false, kDefaultEntryMusic, false, 0},  // no section: the default
    };
    for (const MusicCase& c : cases) {
        // strlen leaves the terminator out, so the stream's data ends with the last newline.
        std::vector<std::uint8_t> bytes(kZonesDat, kZonesDat + std::strlen(kZonesDat));
        MemoryStream stream;
        stream.Init(bytes.data(), static_cast<std::int32_t>(bytes.size()), false);
        const EntryMusicChoice choice = ChooseEntryMusic(stream, c.region, c.ashcrown);
        EXPECT_STREQ(choice.name, c.name) << c.region;
        EXPECT_EQ(choice.isTrackNumber, c.isTrack) << c.region;
        EXPECT_EQ(choice.trackNumber, c.track) << c.region;
    }
}

TEST(EntryMusic, ALongNameIsCutToItsField) {
    const std::string text = "[region001]\nentry_music=" + std::string(400, 'm') + "\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    MemoryStream stream;
    stream.Init(bytes.data(), static_cast<std::int32_t>(bytes.size()), false);
    const EntryMusicChoice choice = ChooseEntryMusic(stream, 1, false);
    EXPECT_GT(std::strlen(choice.name), 0u);
    EXPECT_LT(std::strlen(choice.name), static_cast<std::size_t>(kEntryMusicNameSize));
}

}  // namespace
