// 10,000 keyframe controllers updated per frame, with time running forwards
// and with scrubbed (random) time; and a count of the heap allocations made
// in steady state.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/anim/controller/ni_keyframe_controller.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "platform/runtime/crt_rand.h"

namespace {

// Builds nodes that are each driven by their own looping controller with rotation, position and
// scale keys, then updates all the controllers once an iteration at one shared time. BuildScene
// makes every key before timing starts, and RunFrames holds the scene between engine start and
// stop. The two benchmarks differ only in how RunFrames picks the time.
constexpr int kControllerCount = 10000;
constexpr int kKeyCount = 30;

struct Scene {
    // Keeps a reference to each target node for as long as the controllers are updated.
    std::vector<ObjectRef<NiNode>> m_kNodes;
    std::vector<ObjectRef<NiKeyframeController>> m_kControllers;
};

Scene BuildScene()
{
    Scene kScene;
    for (int c = 0; c < kControllerCount; ++c) {
        NiRotKeys kRot;
        kRot.m_eType = KI_TCB;
        NiPosKeys kPos;
        kPos.m_eType = KI_BEZIER;
        NiFloatKeys kScale;
        kScale.m_eType = KI_LINEAR;
        for (int k = 0; k < kKeyCount; ++k) {
            // Keys 0 to 29 fall at 0 to 2.9, so scrubbed times, which reach 10, depend on the LOOP
            // cycle set below.
            float fTime = static_cast<float>(k) * 0.1f;
            NiRotKey kR;
            kR.m_fTime = fTime;
            // The axis is of unit length (0.36 + 0.64 = 1), and c % 7 gives neighbouring
            // controllers different angles.
            kR.m_kValue.FromAngleAxis(0.1f * static_cast<float>(k + c % 7), NiVec3(0, 0.6f, 0.8f));
            kRot.m_kKeys.push_back(kR);
            NiPosKey kP;
            kP.m_fTime = fTime;
            kP.m_kValue = NiVec3(static_cast<float>(k), static_cast<float>(c % 13), 0);
            kPos.m_kKeys.push_back(kP);
            kScale.m_kKeys.push_back({fTime, 1.0f + 0.01f * static_cast<float>(k)});
        }
        // Runs after the last key is added, since TCB and Bezier tangents depend on neighbouring
        // keys; the linear scale keys need no such step.
        NiFillDerived(kRot);
        NiFillDerived(kPos);
        ObjectRef<NiNode> spNode = new NiNode;
        ObjectRef<NiKeyframeController> spController = new NiKeyframeController;
        spController->SetRotKeys(std::move(kRot), false);
        spController->SetPosKeys(std::move(kPos), false);
        spController->SetScaleKeys(std::move(kScale), true);
        spController->SetCycleType(NiTimeController::LOOP);
        spController->SetTarget(spNode);
        kScene.m_kNodes.push_back(spNode);
        kScene.m_kControllers.push_back(spController);
    }
    return kScene;
}

void RunFrames(benchmark::State& kState, bool bScrub)
{
    NiStartEngine();
    {
        // The scene lives in an inner block so that its references are dropped before
        // NiStopEngine.
        Scene kScene = BuildScene();
        // A fixed seed gives each run the same sequence of scrubbed times.
        CrtSrand(7);
        float fTime = 0.0f;
        uint64_t uiStart = AllocationCount();
        for (auto _ : kState) {
            // CrtRand's range of 0 to 32767 maps to times 0 to 10, so 16384 gives about 5.
            // Sequential time advances by a sixtieth instead.
            fTime = bScrub ? static_cast<float>(CrtRand()) / 32767.0f * 10.0f : fTime + 1.0f / 60.0f;
            for (auto& spController : kScene.m_kControllers)
                spController->Update(fTime);
            benchmark::ClobberMemory();
        }
        kState.counters["allocs_per_frame"] =
            static_cast<double>(AllocationCount() - uiStart) / static_cast<double>(kState.iterations());
        kState.counters["controllers_per_s"] =
            benchmark::Counter(static_cast<double>(kControllerCount), benchmark::Counter::kIsIterationInvariantRate);
    }
    NiStopEngine();
}

void BM_KeyframeSequential(benchmark::State& kState) { RunFrames(kState, false); }
void BM_KeyframeScrubbed(benchmark::State& kState) { RunFrames(kState, true); }

}  // namespace

BENCHMARK(BM_KeyframeSequential)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyframeScrubbed)->Unit(benchmark::kMillisecond);
