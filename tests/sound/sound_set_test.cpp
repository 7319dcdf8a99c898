/*
 * Checks how the text of sound set files is read and what the manager holds once a set is loaded.
 * The notation tests call the parsing functions directly with tables of fields. The fixture tests
 * write a whole set, call Init and then look entries up by name, id or handle. The last of them
 * loads a small set over a larger one and compares every slot with a second manager that never saw
 * the larger set.
 */
#include "sound/sets/sound_set_notation.h"
#include "tests/sound/sound_set_fixture.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

TEST(SoundSetNotation, Pairs) {
    struct Case {
        const char* field;
        float min, max;
    };
    // One value fills both ends of the pair, blanks and percent signs are skipped, and a star
    // separates as well as a dash. An empty field or an absurdly long number gives -1 at both
    // ends.
    for (const Case& c : {Case{"0.8-1.2", 0.8f, 1.2f}, Case{" 0.8 - 1.2 ", 0.8f, 1.2f}, Case{"80%-100%", 80.0f, 100.0f},
                          Case{"1.0", 1.0f, 1.0f}, Case{"0.5*0.7", 0.5f, 0.7f}, Case{"", -1.0f, -1.0f},
                          Case{"5555555555555555555555555555555555555555550.8-1.2", -1.0f, -1.0f}}) {
        FloatPair pair = ParseFloatPair(c.field);
        EXPECT_FLOAT_EQ(pair.min, c.min) << c.field;
        EXPECT_FLOAT_EQ(pair.max, c.max) << c.field;
    }
    // Pan runs from 0 at the left to 1 at the right. A bare number counts towards the right, so
    // 0.5 becomes (1 + 0.5) / 2 = 0.75, while L0.5 becomes (1 - 0.5) / 2 = 0.25. An empty field
    // gives -1, but an overlong number after the letter gives the centre.
    for (const Case& c : {Case{"L1", 0.0f, 0.0f}, Case{"R1", 1.0f, 1.0f}, Case{"C", 0.5f, 0.5f}, Case{"c", 0.5f, 0.5f},
                          Case{"L0.5-R0.5", 0.25f, 0.75f}, Case{"0.5", 0.75f, 0.75f}, Case{"l1*r1", 0.0f, 1.0f},
                          Case{"", -1.0f, -1.0f}, Case{"L99999999999999999999999999999999999999999", 0.5f, 0.5f}}) {
        FloatPair pair = ParsePanPair(c.field);
        EXPECT_FLOAT_EQ(pair.min, c.min) << c.field;
        EXPECT_FLOAT_EQ(pair.max, c.max) << c.field;
    }
    struct IntCase {
        const char* field;
        int min, max;
    };
    // Text around the numbers is passed over, so "10ms to 20ms" reads as 10 and 20. A lone dash
    // holds no number and counts as empty.
    for (const IntCase& c : {IntCase{"100-250", 100, 250}, IntCase{"50", 50, 50}, IntCase{"10ms to 20ms", 10, 20},
                             IntCase{"", -1, -1}, IntCase{"-", -1, -1}}) {
        IntPair pair = ParseIntPair(c.field);
        EXPECT_EQ(pair.min, c.min) << c.field;
        EXPECT_EQ(pair.max, c.max) << c.field;
    }
    // -1 stands for no usable distance, both for a star and for a number too large to hold.
    EXPECT_FLOAT_EQ(ParseDistance("*"), -1.0f);
    EXPECT_FLOAT_EQ(ParseDistance(" 250 "), 250.0f);
    EXPECT_FLOAT_EQ(ParseDistance("99999999999999999999999999999999999999999"), -1.0f);
    EXPECT_EQ(SilenceLength("s_silence500"), 500);
}

TEST(SoundSetNotation, StarMembersReplaceTheEndOfThePreviousName) {
    struct Case {
        const char* previous;
        const char* member;
        bool ok;
        const char* name;
    };
    // The text after the star overwrites as many characters as it has: "*2" changes the last one
    // of step_01, "*12" the last two. Text as long as the name replaces all of it; longer text
    // fails, as "*xyz" does after "ab".
    for (const Case& c : {Case{"step_01", "*2", true, "step_02"}, Case{"step_01", "*12", true, "step_12"},
                          Case{"ab", "*xyz", false, ""}, Case{"", "*1", false, ""}, Case{"abc", "*abc", true, "abc"}}) {
        std::string out;
        EXPECT_EQ(ExpandMemberName(c.previous, c.member, out), c.ok) << c.previous << " " << c.member;
        // On failure only the return value is checked, so nothing here fixes what the output
        // string then holds.
        if (c.ok) {
            EXPECT_EQ(out, c.name);
        }
    }
}

TEST(SoundSetNotation, PrefixRows) {
    // The row picks the prefix and the kind picks the ending, though row 2 calls its spells file
    // "abilities". A row past the last one gives an empty name.
    EXPECT_EQ(SoundSetFileName(1, kSetSounds), "Tessin_sounds.csv");
    EXPECT_EQ(SoundSetFileName(0, kSetWeapons), "Sundrift_weapons.csv");
    EXPECT_EQ(SoundSetFileName(2, kSetSpells), "Orrowe_abilities.csv");
    EXPECT_EQ(SoundSetFileName(1, kSetSpells), "Tessin_spells.csv");
    EXPECT_EQ(SoundSetFileName(3, kSetSounds), "");
}

TEST_F(SoundSetTest, LoadsEveryFileAndResolvesNamesDefinedLater) {
    WriteSet("Tessin_", Sounds());
    ASSERT_TRUE(manager_.Init("Sounds", 1));
    const SoundEntry* a = manager_.Entry(manager_.FindByName("a_short"));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->volumeMin, 1.0f) << "from s_default";
    EXPECT_FLOAT_EQ(a->farDistance, 100000.0f);
    EXPECT_EQ(manager_.FindSoundById(101), manager_.FindByName("a_short"));
    EXPECT_EQ(manager_.FindMp3ById(7), manager_.FindByName("mp3_Title"));
    EXPECT_EQ(SoundHandleKind(manager_.FindByName("mp3_Title")), kSoundKindMp3);

    // Names differ by letter case.
    EXPECT_NE(manager_.FindByName("Step_01"), manager_.FindByName("step_01"));
    // Step_01 carries its own 0.5-0.5 in the first field after the file, where a_short leaves the
    // field to s_default.
    EXPECT_FLOAT_EQ(manager_.Entry(manager_.FindByName("Step_01"))->pitchMin, 0.5f);
    EXPECT_EQ(manager_.FindByName("STEP_01"), 0);
    EXPECT_EQ(manager_.FindByName("no_file"), 0);

    // *2 after step_01 is step_02; a star text longer than the name is dropped.
    const SoundSet* steps = manager_.Group(manager_.FindByName("g_steps"));
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->count, 3);
    EXPECT_EQ(steps->members[1], manager_.FindByName("step_02"));
    EXPECT_EQ(steps->members[2], manager_.FindByName("step_03"));

    // A group naming a queue defined in the next file plays that queue.
    const SoundSet* toQueue = manager_.Group(manager_.FindByName("g_toq"));
    ASSERT_NE(toQueue, nullptr);
    EXPECT_EQ(toQueue->members[0], manager_.FindByName("q_later"));
    EXPECT_EQ(SoundHandleKind(manager_.Play(SoundPlayRequest{manager_.FindByName("g_toq")})), kSoundKindQueue);
    // A member never defined stays a name until the end of loading, then
    // plays nothing.
    const std::int32_t empty = manager_.FindByName("g_empty");
    ASSERT_NE(manager_.Group(empty), nullptr);
    EXPECT_EQ(manager_.Group(empty)->members[0], 0);
    EXPECT_EQ(manager_.Play(SoundPlayRequest{empty}), 0);

    // Polygroups named before their section.
    const SoundEntry* s1 = manager_.Entry(manager_.FindByName("s1"));
    const Polygroup* group = manager_.PolygroupOf(s1->polygroup);
    // The sounds file names pg on the s1 line long before the Polygroups section defines it, so
    // the link must survive until that row is read.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->limit, 2);
    EXPECT_TRUE(group->stealOldest);

    const SoundLoop* three = manager_.Loop(manager_.FindByName("l_three"));
    ASSERT_NE(three, nullptr);
    // The meaning of durationOrCount depends on the mode. "3x" is a repeat count of 3, a plain "2"
    // is a time in seconds kept as 2000 ms, and 0 makes the loop endless.
    EXPECT_EQ(three->mode, kLoopRepeatCount);
    EXPECT_EQ(three->durationOrCount, 3);
    EXPECT_EQ(manager_.Loop(manager_.FindByName("l_timed"))->durationOrCount, 2000);
    EXPECT_EQ(manager_.Loop(manager_.FindByName("l_endless"))->mode, kLoopEndless);
    // The loop is still loaded and can be found by name; only playing it comes to nothing.
    const std::int32_t nothing = manager_.FindByName("l_nothing");
    ASSERT_NE(manager_.Loop(nothing), nullptr);
    EXPECT_FALSE(manager_.IsPlaying(manager_.Play(SoundPlayRequest{nothing}))) << "none of its sounds resolved";

    const SoundSet* queue = manager_.Queue(manager_.FindByName("q_main"));
    ASSERT_NE(queue, nullptr);
    // s_silence500 has no line in the sounds file. The queue gets a special handle for it, with
    // the length taken from the digits in the name.
    const SpecialSound* silence = manager_.Special(queue->members[1]);
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->type, kSpecialSilence);
    EXPECT_EQ(silence->lengthMs, 500);
}

TEST_F(SoundSetTest, AValueMissingFromTheLineAndTheDefaultsDropsTheLine) {
    // s_default leaves the second value after the file blank. quiet gives none either, so its line
    // is dropped, while loud brings its own 0.5 and stays.
    WriteSet("Tessin_", ",0,s_default,,1.0,,C,0,0,1000\n,0,quiet,a.wav\n,0,loud,a.wav,1.0,0.5\n");
    ASSERT_TRUE(manager_.Init("Sounds", 1));
    EXPECT_EQ(manager_.FindByName("quiet"), 0);
    ASSERT_NE(manager_.FindByName("loud"), 0);
}

TEST_F(SoundSetTest, DetectionPicksTheFirstRowWhoseSoundsFileExists) {
    WriteSet("Orrowe_", Sounds());
    // Only files with the prefix of row 2 exist, so detection has to pass over rows 0 and 1.
    ASSERT_TRUE(manager_.Init("Sounds", kDetectSoundSetRow));
    EXPECT_EQ(manager_.Row(), 2);
    EXPECT_NE(manager_.FindByName("a_short"), 0);
}

TEST_F(SoundSetTest, AMissingFileFreesTheWholeManager) {
    WriteSet("Tessin_", Sounds());
    // An empty file still counts as present, so it is the removed queues file alone that makes
    // Init fail.
    install_.Write("Sounds/Tessin_loops.csv", "");
    std::remove((install_.Root() + "/Sounds/Tessin_queues.csv").c_str());
    EXPECT_FALSE(manager_.Init("Sounds", 1));
    EXPECT_FALSE(manager_.Initialised());
    EXPECT_EQ(manager_.FindByName("a_short"), 0);
    // Playing by id reports failure as -1, unlike Play, which returns 0.
    EXPECT_EQ(manager_.PlayById(101, kCategoryEffects, 1.0f, false, 0, nullptr), -1);
}

// A set loaded after a larger one holds exactly what a first load of it
// holds: no sound, group, queue or loop of the larger set is left behind.
TEST_F(SoundSetTest, ASetLoadedAfterALargerOneMatchesAFirstLoad) {
    WriteSet("Tessin_", Sounds());
    ASSERT_TRUE(manager_.Init("Sounds", 1));
    std::string groups, queues, loops;
    // The extra rows fill 40 more slots each of groups, queues and loops, far beyond what the
    // second set uses, so anything left behind would show up in the comparison.
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        groups += ",g_more" + n + ",x,0,a_short,b_short\n";
        queues += ",q_more" + n + ",x,-1,0,c_short\n";
        loops += ",l_more" + n + ",a_short,b_short,c_short,2x,0,0\n";
    }
    manager_.LoadSetText(SoundSetFile::kGroups, "Sounds", groups);
    manager_.LoadSetText(SoundSetFile::kQueues, "Sounds", queues);
    manager_.LoadSetText(SoundSetFile::kLoops, "Sounds", loops);
    manager_.Shutdown();

    // Overwrites the files of the first set under the same prefix, and lists c_short before
    // a_short so that the entries land in a different order.
    WriteSet("Tessin_", "#,0,s_default,,1.0,1.0,C,0,0,100\n,7,c_short,c.wav\n,0,a_short,a.wav\n");
    install_.Write("Sounds/Tessin_groups.csv", ",g_one,x,0,c_short\n");
    install_.Write("Sounds/Tessin_queues.csv", ",q_one,x,-1,0,a_short\n");
    install_.Write("Sounds/Tessin_loops.csv", ",l_one,,c_short,,0,0,0\n");
    ASSERT_TRUE(manager_.Init("Sounds", 1));
    // Both managers share one driver, which lets the comparison below include sample numbers.
    SoundManager first(driver_);
    ASSERT_TRUE(first.Init("Sounds", 1));

    // Two empty slots match. Otherwise the whole member array is compared, not just the first
    // count members, so a stale handle past the end is noticed.
    const auto sameSet = [](const SoundSet* a, const SoundSet* b) {
        return (a == nullptr) == (b == nullptr) &&
               (a == nullptr || (std::string(a->name) == b->name && a->count == b->count &&
                                 std::equal(a->members, a->members + kSetMembers, b->members)));
    };
    for (int n = 1; n <= kSoundEntries; ++n) {
        const SoundEntry* a = manager_.Entry(MakeSoundHandle(kSoundKindSound, n));
        const SoundEntry* b = first.Entry(MakeSoundHandle(kSoundKindSound, n));
        // This has to be an ASSERT: it ends the test before b is dereferenced when only one of the
        // two slots is filled.
        ASSERT_EQ(a == nullptr, b == nullptr) << "sound " << n;
        if (a != nullptr) {
            EXPECT_EQ(std::tie(a->serverId, a->sample, a->polygroup), std::tie(b->serverId, b->sample, b->polygroup));
        }
    }
    for (int n = 1; n <= kSoundGroups; ++n)
        EXPECT_TRUE(sameSet(manager_.Group(MakeSoundHandle(kSoundKindGroup, n)),
                            first.Group(MakeSoundHandle(kSoundKindGroup, n))))
            << "group " << n;
    for (int n = 1; n <= kSoundQueues; ++n)
        EXPECT_TRUE(sameSet(manager_.Queue(MakeSoundHandle(kSoundKindQueue, n)),
                            first.Queue(MakeSoundHandle(kSoundKindQueue, n))))
            << "queue " << n;
    for (int n = 1; n <= kSoundLoops; ++n) {
        const SoundLoop* a = manager_.Loop(MakeSoundHandle(kSoundKindLoop, n));
        const SoundLoop* b = first.Loop(MakeSoundHandle(kSoundKindLoop, n));
        ASSERT_EQ(a == nullptr, b == nullptr) << "loop " << n;
        if (a != nullptr) {
            EXPECT_EQ(std::tie(a->startSound, a->loopSound, a->endSound, a->mode),
                      std::tie(b->startSound, b->loopSound, b->endSound, b->mode));
        }
    }
    // Id 101 and g_more3 belonged to the larger set only, so lookups by id and by name must both
    // have been cleared.
    EXPECT_EQ(manager_.FindSoundById(101), 0);
    EXPECT_EQ(manager_.FindByName("g_more3"), 0);
}

}  // namespace
