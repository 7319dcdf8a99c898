// Queues, loops, silences and polygroups of the sound manager, run frame by
// frame on the null output (each tone lasts 100 ms).

#include "tests/sound/sound_set_fixture.h"

namespace {

// Plays a written sound set through the manager and compares which samples started and when. Times
// count from the end of the setup, so a sound played first thing in a test starts at 0.
class SoundPlayersTest : public SoundSetTest {
protected:
    void SetUp() override {
        SoundSetTest::SetUp();
        WriteSet("Tessin_", Sounds());
        ASSERT_TRUE(manager_.Init("Sounds", 1));
        start_ = SoundTestTime();
    }

    // Steps in frames of 10 ms because an end or a due start is only noticed in a frame, and one
    // large step would blur the times. A length that is no multiple of 10 is rounded up to a whole
    // frame.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 10)
            Advance(10);
    }

    // The samples started, with their start times from the test's start.
    std::vector<std::pair<int, std::uint32_t>> Starts() const {
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const auto& [sample, time] : starts_)
            out.emplace_back(sample, time - start_);
        return out;
    }

    std::uint32_t start_ = 0;
};

TEST_F(SoundPlayersTest, AQueueWaitsForEachEndAndItsSilence) {
    const std::int32_t queue = manager_.Play(SoundPlayRequest{manager_.FindByName("q_main")});
    ASSERT_EQ(SoundHandleKind(queue), kSoundKindQueue);
    // The first member starts inside Play, before any frame has run. Noting it here gives it time
    // 0 instead of the time of the first frame.
    NoteStarts();
    Run(1000);
    const auto starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], std::make_pair(SampleOf("a_short"), std::uint32_t{0}));
    EXPECT_EQ(starts[1].first, SampleOf("b_short"));
    // A's 100 ms, the hand-over frame, then 500 ms of silence.
    EXPECT_GE(starts[1].second, 600u);
    EXPECT_LE(starts[1].second, 640u);
    EXPECT_FALSE(manager_.IsPlaying(queue)) << "the queue ended after its last member";
}

TEST_F(SoundPlayersTest, ARepeatLoopPlaysItsLoopSoundThreeTimesThenItsEndSound) {
    const std::int32_t loop = manager_.Play(SoundPlayRequest{manager_.FindByName("l_three")});
    ASSERT_EQ(SoundHandleKind(loop), kSoundKindLoop);
    NoteStarts();
    Run(1000);
    const auto starts = Starts();
    // The repeats do not count as starts: the start sound, the loop sound and the end sound make
    // three, however often the middle one repeats.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].first, SampleOf("a_short"));
    EXPECT_EQ(starts[1].first, SampleOf("b_short"));
    EXPECT_EQ(starts[2].first, SampleOf("c_short"));
    // Three 100 ms passes of the loop sound, each end seen a frame later.
    EXPECT_GE(starts[2].second - starts[1].second, 300u);
    EXPECT_LE(starts[2].second - starts[1].second, 340u);
    EXPECT_FALSE(manager_.IsPlaying(loop));
}

TEST_F(SoundPlayersTest, ATimedLoopEndsAfterItsDuration) {
    const std::int32_t loop = manager_.Play(SoundPlayRequest{manager_.FindByName("l_timed")});
    NoteStarts();
    Run(1900);
    // The two checks place the end between 1900 and 2100 ms, which leaves room for whole frames
    // and for the last pass.
    EXPECT_TRUE(manager_.IsPlaying(loop));
    Run(200);
    EXPECT_FALSE(manager_.IsPlaying(loop));
    EXPECT_EQ(Starts().back().first, SampleOf("c_short"));
}

TEST_F(SoundPlayersTest, AnEndlessLoopPlaysUntilStoppedAndThenItsEndSound) {
    const std::int32_t loop = manager_.Play(SoundPlayRequest{manager_.FindByName("l_endless")});
    NoteStarts();
    Run(3000);
    EXPECT_TRUE(manager_.IsPlaying(loop));
    // In 3000 ms the 100 ms loop sound passes about thirty times, yet only the start sound and the
    // first pass are counted.
    ASSERT_EQ(Starts().size(), 2u);
    manager_.Stop(loop);
    Advance(10);
    // The loop no longer counts as playing although its end sound has only just begun.
    EXPECT_FALSE(manager_.IsPlaying(loop));
    ASSERT_EQ(Starts().size(), 3u);
    EXPECT_EQ(Starts()[2].first, SampleOf("c_short"));
}

TEST_F(SoundPlayersTest, PolygroupsLimitTheirVoices) {
    // Steal-oldest, limit 2: the third play stops the first.
    std::int32_t s1 = manager_.Play(SoundPlayRequest{manager_.FindByName("s1")});
    std::int32_t s2 = manager_.Play(SoundPlayRequest{manager_.FindByName("s2")});
    std::int32_t s3 = manager_.Play(SoundPlayRequest{manager_.FindByName("s3")});
    ASSERT_NE(s3, 0);
    EXPECT_FALSE(manager_.IsPlaying(s1));
    EXPECT_TRUE(manager_.IsPlaying(s2));
    EXPECT_TRUE(manager_.IsPlaying(s3));
    // Keep-oldest, limit 2: the third play is refused.
    Advance(10);
    EXPECT_NE(manager_.Play(SoundPlayRequest{manager_.FindByName("k1")}), 0);
    EXPECT_NE(manager_.Play(SoundPlayRequest{manager_.FindByName("k2")}), 0);
    EXPECT_EQ(manager_.Play(SoundPlayRequest{manager_.FindByName("k3")}), 0);
    // Once they have ended the group has room again.
    Run(200);
    EXPECT_NE(manager_.Play(SoundPlayRequest{manager_.FindByName("k3")}), 0);
}

TEST_F(SoundPlayersTest, DelayedPlaysAndPlaysById) {
    SoundPlayRequest request{manager_.FindByName("b_short")};
    request.delayMs = 200;
    const std::int32_t delayed = manager_.Play(request);
    EXPECT_EQ(SoundHandleKind(delayed), kSoundKindDelayed);
    // The frame at 150 ms is too early, and by 250 ms the delay of 200 has passed.
    Run(150);
    EXPECT_TRUE(Starts().empty());
    Run(100);
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_EQ(Starts()[0].first, SampleOf("b_short"));

    int out = 0;
    // A play by id returns a driver voice instead of a handle and stores the same number through
    // the pointer, which may be null.
    const int voice = manager_.PlayById(101, kCategoryAmbient, 1.0f, true, 0, &out);
    ASSERT_GT(voice, 0);
    EXPECT_EQ(out, voice);
    EXPECT_EQ(manager_.PlayById(999, kCategoryEffects, 1.0f, false, 0, nullptr), -1) << "no entry has that id";
    EXPECT_EQ(manager_.PlayById(102, kCategoryEffects, 1.0f, false, 50, nullptr), -1)
        << "a delayed result is no voice; it is stopped";
    // Runs past the 50 ms delay to show that the refused play really was cancelled. The two starts
    // are the delayed b_short and the sound with id 101.
    Run(100);
    EXPECT_EQ(Starts().size(), 2u);
    EXPECT_EQ(manager_.SoundFileOfId(102), SampleOf("b_short"));
    EXPECT_EQ(manager_.SoundFileOfId(999), -1);
}

TEST_F(SoundPlayersTest, AGroupPicksAMemberForEveryDraw) {
    const std::int32_t group = manager_.FindByName("g_steps");
    // With even odds, the chance that 200 draws miss one of the three members is around 1e-35, so
    // a missing sample means that the choice is broken and not that luck was bad.
    for (int i = 0; i < 200; ++i) {
        const std::int32_t played = manager_.Play(SoundPlayRequest{group});
        // Must come before the stop, which frees the voice and would leave no trace of the sample
        // that was drawn.
        NoteStarts();
        if (played != 0)
            manager_.Stop(played);
        // Without a new frame, a draw of the same sample again would be refused.
        Advance(10);
    }
    std::set<int> samples;
    for (const auto& start : Starts())
        samples.insert(start.first);
    EXPECT_EQ(samples, (std::set<int>{SampleOf("step_01"), SampleOf("step_02"), SampleOf("step_03")}));
}

}  // namespace
