/*
 * Counts the footstep sounds that a walking player figure makes in one walk cycle. The fixture
 * writes a small sound installation, links the monster row to it through a sound set and starts
 * the sound system on a null output with a test clock. Animation and clock then advance together
 * in small steps, and voices are counted and stopped after each step.
 */
#include "game/figures/objects/footsteps.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"
#include "tests/game/figures/objects/animated_objects.h"
#include "tests/support/sound_install.h"

namespace {

constexpr int kPlayerMonster = 5;
constexpr int kCreatureSoundSetColumn = 46;
constexpr int kStepSoundSet = 41;

// The player's figure walks on a creature sound set whose step (column 7)
// is a short tone.
class Footsteps : public AnimatedObjects {
protected:
    void SetUp() override
    {
        AnimatedObjects::SetUp();
        id_ = BuiltCreature(0.0f);
        player_.ownObjectId = id_;
        // Well above any water: dry steps.
        GetGameObject(id_).z = 500.0f;
        motion_.z = 500.0f;
        // The lookup runs from the monster row to sound set 41, from that row of the creature
        // table to the name "step", and from there to step.wav.
        MonsterRecordTable()[kPlayerMonster].column[kCreatureSoundSetColumn] = kStepSoundSet;
        install_ = std::make_unique<SoundInstall>();
        install_->Write("Sounds/Tessin_sounds.csv", ",0,step,step.wav,1.0,1.0,C,0,0,5000\n");
        for (const char* file : {"mp3s", "groups", "queues", "loops"})
            install_->Write(std::string("Sounds/Tessin_") + file + ".csv", "");
        // "step" is the tenth field; counted from 0 after the id and the name it is column 7.
        install_->Write("Sounds/Tessin_creatures.csv", "41,Walker,,,,,,,,step\n");
        install_->WriteTone("Sounds/step.wav", 22050, 2205, 440.0);
        // Output and clock are set before the system starts, and the files have to be in place by
        // then.
        ConfigureSoundSystem(NullSoundOutput(), SoundTestClock);
        ASSERT_EQ(InitSoundSystem(), 1);
    }
    void TearDown() override
    {
        // The sound system stops before its files are removed.
        ShutdownSoundSystem();
        install_.reset();
        ClearGameRecords();
        AnimatedObjects::TearDown();
    }

    // Steps heard while the walk runs one whole cycle from its start.
    int StepsInOneCycle()
    {
        motion_.speed1 = 40.0f;
        // Starts the walk, so that the state names the walk's template when its length and rate
        // are read below.
        UpdateGameObjectAnimations(id_, kFrameTicks, 2);
        const FigureAnimState& kState = *GetFigureAnimState(GetGameObject(id_).figureId);
        const AnimationTemplate& kWalkTemplate = GetAnimationTemplate(kState.iCurrentId);
        const float fCycle = static_cast<float>(kWalkTemplate.LengthOrDefault()) /
                             static_cast<float>(kWalkTemplate.RateOrDefault());
        // Drops whatever the starting update set off, so it is not counted in the loop.
        StopAllSounds();
        int iSteps = 0;
        // The limit on passes ends the loop even if the time never reaches the cycle's length.
        for (int i = 0; i < 10000 && kState.fTime < fCycle; ++i) {
            // 50 ticks are 5 ms, the same 5 that the clock gets, which keeps sound and animation
            // in step.
            UpdateGameObjectAnimations(id_, 50, 2);
            SoundTestTime() += 5;
            iSteps += PlayingSoundVoices();
            // A voice left running would be counted again in the next pass.
            StopAllSounds();
            UpdateSoundSystem();
        }
        return iSteps;
    }

    std::int32_t id_ = 0;
    std::unique_ptr<SoundInstall> install_;
};

TEST_F(Footsteps, ThePlayersWalkSoundsAStepAsItEntersEachHalfOfItsCycle)
{
    GetGameObject(id_).monsterId = kPlayerMonster;
    EXPECT_EQ(StepsInOneCycle(), 2);
}

TEST_F(Footsteps, SilentMonstersAndRidersMakeNoSteps)
{
    GetGameObject(id_).monsterId = 1884;
    EXPECT_EQ(StepsInOneCycle(), 0) << "a silent monster";
    GetGameObject(id_).monsterId = kPlayerMonster;
    GetGameObject(id_).ridingHorse = 1;
    GetGameObject(id_).speed = 400.0f;
    GetGameObject(id_).horseId = static_cast<std::uint32_t>(BuiltCreature(30.0f));
    EXPECT_EQ(StepsInOneCycle(), 0) << "riding";
}

}  // namespace
