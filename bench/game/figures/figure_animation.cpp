// The animation update of 100, 500 and 2,000 figures of 196 animated bones
// each, every bone playing an animation it has cross-faded into: milliseconds
// per frame and heap allocations per steady frame (goal 0), side by side with
// the same bones driven by plain keyframe controllers without channels. The
// cross-fade runs out before the timed rounds, so that every round of both
// sides samples the same keys and blends nothing.
// Then the build of one fig3 figure from the demo figure set (skeleton copy,
// part binding) beside a plain copy of a whole model of the same parts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_controller.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"
#include "game/state/settings/character_versions.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kKeys = 9;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kCrossFadeSeconds = 0.25f;

std::string BoneName(int i)
{
    return "Bone " + std::to_string(i);
}

// A bone list of 196 names, read once.
void LoadBoneList()
{
    static bool bLoaded = false;
    if (bLoaded)
        return;
    const std::string kFolder = std::filesystem::temp_directory_path() / "bench_figure_animation";
    std::filesystem::create_directories(kFolder);
    SetUserFolders(kFolder.c_str(), kFolder.c_str());
    const std::string kPath = kFolder + "/animnode.dat";
    std::FILE* pkFile = std::fopen(kPath.c_str(), "w");
    for (int i = 0; i < kAnimNodeSlots; ++i)
        std::fprintf(pkFile, "%s\n", BoneName(i).c_str());
    std::fclose(pkFile);
    LoadAnimNodes(kPath.c_str());
    bLoaded = true;
}

// A looping animation of every slot: a swing about x with its own phase.
std::unique_ptr<AnimationTemplate> MakeTemplate(float fAmplitude)
{
    auto spTemplate = std::make_unique<AnimationTemplate>();
    spTemplate->iKeepRoot = 1;
    for (int iSlot = 0; iSlot < kAnimNodeSlots; ++iSlot) {
        NiRotKeys kRot;
        kRot.m_eType = KI_LINEAR;
        for (int k = 0; k < kKeys; ++k) {
            NiRotKey kKey;
            kKey.m_fTime = static_cast<float>(k) / (kKeys - 1);
            kKey.m_kValue.FromAngleAxis(fAmplitude * static_cast<float>((k + iSlot) % 5), NiVec3(1, 0, 0));
            kRot.m_kKeys.push_back(kKey);
        }
        ObjectRef<NiKeyframeController> spController = new NiKeyframeController;
        spController->SetRotKeys(kRot, true);
        spController->SetCycleType(NiTimeController::LOOP);
        spTemplate->aspControllers[static_cast<std::size_t>(iSlot)] = spController;
        ObjectRef<NiNode> spPose = new NiNode;
        spPose->SetTranslation(0.0f, 0.0f, 1.0f);
        spTemplate->aspPoseNodes[static_cast<std::size_t>(iSlot)] = spPose;
    }
    return spTemplate;
}

// A figure root holding a chain-free skeleton of 196 bones under "Bip01".
ObjectRef<FigureRootNode> MakeFigure()
{
    ObjectRef<FigureRootNode> spRoot = new FigureRootNode;
    ObjectRef<NiNode> spSkeleton = new NiNode;
    spSkeleton->SetName("Bip01");
    spRoot->AddChild(spSkeleton);
    for (int i = 1; i < kAnimNodeSlots; ++i) {
        ObjectRef<NiNode> spBone = new NiNode;
        spBone->SetName(BoneName(i).c_str());
        spSkeleton->AddChild(spBone);
    }
    spSkeleton->SetName(BoneName(0).c_str());
    AttachFigExtraData(spRoot);
    FigureBindAnimChannels(spRoot, nullptr);
    return spRoot;
}

struct Crowd {
    std::vector<ObjectRef<FigureRootNode>> kRoots;
    std::vector<ObjectRef<FigureAnimController>> kStates;
    std::unique_ptr<AnimationTemplate> spWalk = MakeTemplate(0.2f);
    std::unique_ptr<AnimationTemplate> spRun = MakeTemplate(0.4f);
    // The peer: the same bones, each driven by its own plain controller over
    // the same keys.
    std::vector<ObjectRef<NiKeyframeController>> kPlain;
    float fTime = 0.0f;

    explicit Crowd(int iFigures)
    {
        for (int f = 0; f < iFigures; ++f) {
            ObjectRef<FigureRootNode> spRoot = MakeFigure();
            ObjectRef<FigureAnimController> spState = new FigureAnimController(spRoot, f + 1);
            spState->eRateMode = AnimRateMode::Fixed;
            ApplyTemplateToChannels(*spWalk, *GetFigExtraData(spRoot)->spChannels, 0.0f, true);
            ApplyTemplateToChannels(*spRun, *GetFigExtraData(spRoot)->spChannels, kCrossFadeSeconds, true);
            const AnimChannelArray& kChannels = *GetFigExtraData(spRoot)->spChannels;
            for (std::size_t uiSlot = 0; uiSlot < kChannels.size(); ++uiSlot) {
                const ObjectRef<AnimChannel>& spChannel = kChannels[uiSlot];
                // Each bone samples its own slot's keys, as its channel does.
                ObjectRef<NiKeyframeController> spController = new NiKeyframeController;
                spController->SetData(spRun->aspControllers[uiSlot]->GetData());
                spController->SetCycleType(NiTimeController::LOOP);
                spController->SetTarget(spChannel->GetBoneNode());
                spController->Start(0.0f);
                kPlain.push_back(spController);
            }
            kRoots.push_back(spRoot);
            kStates.push_back(spState);
        }
    }

    void Frame()
    {
        for (const ObjectRef<FigureAnimController>& spState : kStates) {
            spState->Advance(kFrameSeconds);
            spState->ApplyPose();
        }
    }

    void PlainFrame()
    {
        fTime += kFrameSeconds;
        for (const ObjectRef<NiKeyframeController>& spController : kPlain)
            spController->Update(fTime);
    }

    // Both sides through the figures' cross-fade and a frame beyond, the
    // peer's clock kept level with the figures'.
    void RunOutCrossFade()
    {
        const int iFrames = static_cast<int>(kCrossFadeSeconds / kFrameSeconds) + 2;
        for (int i = 0; i < iFrames; ++i) {
            Frame();
            PlainFrame();
        }
    }
};

void BM_FigureAnimationUpdate(benchmark::State& state)
{
    NiStartEngine();
    LoadBoneList();
    {
        Crowd kCrowd(static_cast<int>(state.range(0)));
        kCrowd.RunOutCrossFade();
        const uint64_t uiBefore = AllocationCount();
        kCrowd.Frame();
        const uint64_t uiSteady = AllocationCount() - uiBefore;
        RunPairedRounds<ThreadCpuClock>(state, [&] { kCrowd.Frame(); }, [&] { kCrowd.PlainFrame(); });
        state.counters["figures"] = static_cast<double>(state.range(0));
        state.counters["allocations_per_frame"] = static_cast<double>(uiSteady);
    }
    NiStopEngine();
}
BENCHMARK(BM_FigureAnimationUpdate)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(40);

// The demo figure set, built by the content pipeline into a temporary
// installation that the process then works in.
bool BuildDemoFigureSet()
{
    static int iBuilt = -1;
    if (iBuilt >= 0)
        return iBuilt == 1;
    const std::string kFolder = std::filesystem::temp_directory_path() / "bench_figure_build";
    std::filesystem::remove_all(kFolder);
    const std::string kCommand = std::string("/usr/bin/python3 ") + GAME_SOURCE_DIR + "/tools/content --out " + kFolder +
                                 " --tools " + GAME_BINARY_DIR + "/tools " + GAME_SOURCE_DIR +
                                 "/tools/content/areas/figures.toml > /dev/null";
    iBuilt = std::system(kCommand.c_str()) == 0 ? 1 : 0;
    if (iBuilt == 1)
        std::filesystem::current_path(kFolder);
    return iBuilt == 1;
}

void BM_Fig3FigureBuild(benchmark::State& state)
{
    NiStartEngine();
    if (!BuildDemoFigureSet()) {
        state.SkipWithError("the content pipeline could not build the demo figure set");
        NiStopEngine();
        return;
    }
    SetSkellmoorFigures(1);
    LoadAnimNodes("Figures/animnode.dat");
    {
        CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
        ReadFig3Map(kMap);
    }
    const char* const apcPartials[] = {"demo_head1", "demo_head2", "demo_body1", "demo_legs1", "demo_hair1",
                                       "demo_hair2"};
    for (int i = 0; i < 6; ++i)
        LoadPartialModel(i + 1, apcPartials[i], 0, 0);
    RegisterFigureTemplate(1, 3, "Figures", "demo", true, 1, 0, 0);
    RegisterFigureTemplate(2, 0, "Figures", "demo", true, 0, 0, 0);
    FigureTemplate* pkFig3 = GetFigureTemplate(1);
    for (int iSlot : {0, 1, 3, 8})
        pkFig3->SetPartNumber(iSlot, 1);
    NiNode* pkWhole = GetFigureTemplate(2)->GetModel();
    const int iTrial = CreateFigure(1, 1.0f, false, 0, 0);
    if (iTrial == 0 || !pkWhole) {
        state.SkipWithError("the demo figures could not be built");
        FreeFigureTemplates();
        NiStopEngine();
        return;
    }
    DestroyFigure(iTrial);
    RunPairedRounds(
        state,
        [] {
            const int iFigure = CreateFigure(1, 1.0f, false, 0, 0);
            benchmark::DoNotOptimize(iFigure);
            DestroyFigure(iFigure);
        },
        [pkWhole] {
            ObjectRef<NiObject> spCopy = pkWhole->Copy();
            benchmark::DoNotOptimize(spCopy.Get());
        });
    FreeFigureTemplates();
    NiStopEngine();
}
BENCHMARK(BM_Fig3FigureBuild)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
