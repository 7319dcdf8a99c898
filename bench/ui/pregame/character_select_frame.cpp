// The character selection screen's frame at 1024 x 768 on the headless
// OpenGL device (Mesa llvmpipe): two characters in the realm's ten slots,
// the first one's figure posed in the realm's scene, the screen's update
// (its windows, events, the figure's pose) and its draw, finished. A fixed
// count of frames, reported as median, p99 and worst, with the allocations
// of a steady frame. The goal is under 16 ms. figure_pixels counts the
// pixels of the last frame's scene part (left of the slot list, above the
// buttons) that differ from the background, so that a figure that was not
// drawn shows.
//
// The installation is the demo one made by the content pipeline, named by
// GAME_DEMO_INSTALL (tools/content --out <folder>).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/demo_zone.h"
#include "bench/support/frame_counters.h"
#include "bench/support/headless_demo.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/tables/figure_tables.h"
#include "game/state/settings/character_versions.h"
#include "game/world/tables/creature_tables.h"
#include "game/world/tables/game_tables.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/slots/slot_summary.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 600;
constexpr int kWarmFrames = 30;
constexpr int kRealm = 1;
// The demo character's model (the stand-in service's character list).
constexpr int kDemoModel = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

SlotSummary Character(const char* name, const char* className)
{
    SlotSummary summary;
    std::snprintf(summary.name, sizeof summary.name, "%s", name);
    std::snprintf(summary.className, sizeof summary.className, "%s", className);
    std::snprintf(summary.location, sizeof summary.location, "%s", "Vale");
    summary.level = 5;
    summary.figure.model = kDemoModel;
    summary.figure.sizeChoice = 2;
    return summary;
}

// The pixels of the scene part of the back buffer (x below 690, 40 to 680
// from the top) that differ from the top left pixel, the background.
int FigurePixels()
{
    constexpr int kSceneWidth = 690;
    constexpr int kSceneTop = 40;
    constexpr int kSceneBottom = 680;
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const unsigned char* background = &pixels[(static_cast<size_t>(kHeight - 1) * kWidth) * 4];
    int count = 0;
    for (int y = kSceneTop; y < kSceneBottom; ++y) {
        const size_t row = static_cast<size_t>(kHeight - 1 - y) * kWidth;
        for (int x = 0; x < kSceneWidth; ++x)
            count += std::memcmp(&pixels[(row + static_cast<size_t>(x)) * 4], background, 3) != 0 ? 1 : 0;
    }
    return count;
}

// The selection screen over the demo installation, the first slot selected.
class SelectionScreen {
public:
    explicit SelectionScreen(benchmark::State& state)
    {
        if (!StartHeadlessDemo(state, "pregame", "character_select_frame", kWidth, kHeight) ||
            !LoadDemoFigureData(state))
            return;
        Pregame_CreateCharacterSelect(0, kRealm);
        const SlotSummary hero = Character("Hero", "Armsman");
        const SlotSummary wren = Character("Wren", "Wizard");
        Pregame_SetSlotSummary(0, &hero);
        Pregame_SetSlotSummary(1, &wren);
        SlotFigureRecord figure;
        figure.model = kDemoModel;
        figure.sizeChoice = 2;
        Pregame_ShowSelectFigure(figure);
        ready = true;
    }
    ~SelectionScreen() { Pregame_DestroyCharacterSelect(); }
    SelectionScreen(const SelectionScreen&) = delete;
    SelectionScreen& operator=(const SelectionScreen&) = delete;

    PregameScreens screens;
    bool ready = false;
};

std::unique_ptr<SelectionScreen> g_screen;

void CharacterSelectFrame(benchmark::State& state)
{
    if (g_screen == nullptr)
        g_screen = std::make_unique<SelectionScreen>(state);
    if (!g_screen->ready) {
        state.SkipWithError("the selection screen is not up");
        return;
    }
    float clock = 0.0f;
    auto frame = [&](int) {
        clock += kFrameSeconds;
        Pregame_UpdateCharacterSelect(clock);
        glFinish();
    };
    for (int i = 0; i < kWarmFrames; ++i)
        frame(i);
    TimeFrames(state, kFrames, frame);
    state.counters["figure_pixels"] = FigurePixels();
}
BENCHMARK(CharacterSelectFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_screen.reset();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
