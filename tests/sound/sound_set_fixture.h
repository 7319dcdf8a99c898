/*
 * Gives sound tests a manager on top of a driver with a null output, plus an installation of short
 * tone files and a clock the tests set by hand. SetUp writes the tones and starts the driver but
 * leaves the manager uninitialised, so a test writes its set with WriteSet and then calls Init.
 * After that, Advance moves time on and collects newly started voices in starts_.
 */
#pragma once

#include "sound/driver/sound_driver.h"
#include "sound/manager/sound_manager.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// A set whose files name each other in both directions.
class SoundSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundTestTime() = 100000;
        // 2205 samples at 22050 a second make each tone last 100 ms.
        for (const char* wav : {"a", "b", "c", "s1", "s2", "s3"})
            install_.WriteTone(std::string("Sounds/") + wav + ".wav", 22050, 2205, 500.0);
        ASSERT_TRUE(driver_.StartSoundDriver());
    }

    // The prefix has to fit the row later given to Init, for instance "Tessin_" for row 1. Only
    // the sounds text varies; the other four files are fixed and name sounds from Sounds().
    void WriteSet(const std::string& prefix, const std::string& sounds) {
        install_.Write("Sounds/" + prefix + "sounds.csv", sounds);
        install_.Write("Sounds/" + prefix + "mp3s.csv", "; server id, name, file\n,7,mp3_Title,music.mp3\n");
        install_.Write("Sounds/" + prefix + "groups.csv",
                       "; groups\n  ,g_steps,x,0,step_01,*2,*3,*too_long_for_it  \n,g_toq,x,0,q_later\n"
                       ",g_empty,x,0,nothing_here\n");
        install_.Write("Sounds/" + prefix + "queues.csv",
                       ",q_main,x,-1,0,a_short,s_silence500,b_short\n,q_later,x,-1,0,a_short\n");
        install_.Write("Sounds/" + prefix + "loops.csv",
                       ",l_three,a_short,b_short,c_short,3x,0,0\n,l_timed,,b_short,c_short,2,0,0\n"
                       ",l_endless,a_short,b_short,c_short,0,0,0\n,l_nothing,x1,x2,x3,1,0,0\n");
    }

    static std::string Sounds() {
        return "! ,Default parameters\n"
               "#,0,s_default,,1.0,1.0,C,0,0,100000\n"
               "! ,Sounds\n"
               ",101,a_short,a.wav\n"
               ",102,b_short,b.wav\n"
               ",103,c_short,c.wav\n"
               ",104,step_01,a.wav\n"
               ",0,step_02,b.wav\n"
               ",0,step_03,c.wav\n"
               ",0,Step_01,c.wav,0.5-0.5\n"
               ",0,s1,s1.wav,,,,,,,,0,pg\n"
               ",0,s2,s2.wav,,,,,,,,0,pg\n"
               ",0,s3,s3.wav,,,,,,,,0,pg\n"
               ",0,k1,s1.wav,,,,,,,,0,pg_keep\n"
               ",0,k2,s2.wav,,,,,,,,0,pg_keep\n"
               ",0,k3,s3.wav,,,,,,,,0,pg_keep\n"
               ",0,,nameless.wav\n"
               ",0,no_file\n"
               "! ,Polygroups\n"
               "#,x,pg,x,2,2\n"
               "#,x,pg_keep,x,2,1\n";
    }

    // Moves the clock on and runs the manager's and the driver's frame
    // steps, noting every voice that started (sample, time).
    void Advance(std::uint32_t ms) {
        // The clock moves first so that both frame steps see the new time, and the voices are
        // noted last so that starts from either step are caught.
        SoundTestTime() += ms;
        manager_.Frame();
        driver_.SoundDriverFrame();
        NoteStarts();
    }

    void NoteStarts() {
        for (int v = 1; v <= kDriverVoices; ++v) {
            // A sequence number enters seen_ once, so a voice that runs over many frames is noted
            // a single time, with the clock at the first sighting.
            const std::uint32_t sequence = driver_.VoiceSequence(v);
            if (sequence != 0 && seen_.insert(sequence).second)
                starts_.emplace_back(driver_.VoiceSample(v), SoundTestTime());
        }
    }

    int SampleOf(const char* name) { return manager_.SampleOfEntry(manager_.FindByName(name)); }

    std::set<std::uint32_t> seen_;
    std::vector<std::pair<int, std::uint32_t>> starts_;
    SoundInstall install_;
    // Declared before manager_, which is built from it; members are destroyed in reverse, so the
    // manager goes first.
    SoundDriver driver_{NullSoundOutput(), SoundTestClock};
    SoundManager manager_{driver_};
};

