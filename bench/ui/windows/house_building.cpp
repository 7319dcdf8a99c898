// Building the houses the service reports, frame by frame, under the housing
// limits (one house placed every fifth frame, garden passes of at most 11
// items within 3000 units): 199 exteriors of a model with 256 garden points,
// each with 30 garden items, all within reach. Paired rounds set five frames
// of the house records (one placement cycle) beside the bare scene work of
// one house and one garden pass (a copy of the model and of 11 items, hung
// under a cell node of the world). A fixed run of frames that builds every
// house and all gardens reports the median, p99 and worst frame, and the
// allocations of a steady frame (everything built).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "engine/core/scene/ni_node.h"
#include "game/state/records/game_records.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

constexpr int kHouses = 199;
constexpr int kGardenItem = 700;
constexpr int kParts = 40;
constexpr int kFrames = kHouses * 5 + 400;

constexpr int kCells = 16;
constexpr float kCellUnits = 800.0f;

// The world's cell roots the houses hang under, as the terrain's cells hold
// the houses standing in them.
NiNode* gWorld = nullptr;
NiNode* gCells[kCells] = {};
NiNode* gItem = nullptr;

NiNode* Named(const char* name, NiNode* parent) {
    auto* node = new NiNode();
    node->SetName(name);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}

ObjectRef<NiNode> ExteriorScene() {
    ObjectRef<NiNode> root = Named("exterior", nullptr);
    NiNode* collision = Named("collisionswitch", root);
    Named("action001", collision);
    for (int i = 0; i < kParts; ++i) Named(i % 2 == 0 ? "material" : "trim", collision);
    NiNode* garden = Named("garden", root);
    for (int p = 0; p < 256; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "GPoint%d", p);
        Named(name, garden)->SetTranslation(static_cast<float>(p % 16) * 80.0f, static_cast<float>(p / 16) * 80.0f, 0);
    }
    for (const char* name : {"porch", "porchcollision", "banners", "shields", "roof", "door", "SmokePoint01"}) {
        Named(name, root);
    }
    return root;
}

NiNode* World(const NiVec3& position) {
    const int column = static_cast<int>(position.x / kCellUnits) % 4;
    const int row = static_cast<int>(position.y / kCellUnits) % 4;
    return gCells[row * 4 + column];
}
NiNode* Item(int) { return gItem; }

void Setup() {
    gWorld = new NiNode();
    gWorld->IncRefCount();
    for (NiNode*& cell : gCells) cell = Named("cell", gWorld);
    gItem = Named("plant", nullptr);
    gItem->IncRefCount();
    Named("item", gItem);
    SetHouseParentFinder(World);
    SetHouseItemModelSource(Item);
    HousingTables& tables = CurrentHousingTables();
    tables.models.assign(2, HouseModel{});
    tables.models[1].exterior = ExteriorScene();
    MarkHousingDataLoaded(true);
    ObjectRecordTable()[kGardenItem].column[ObjectRecord::kBaseModelColumn] = kGardenItem;
}

void ReceiveAll() {
    for (int house = 1; house <= kHouses; ++house) {
        HouseExteriorFields fields;
        fields.house = house;
        fields.x = static_cast<std::uint32_t>(1000 + (house % 14) * 200);
        fields.y = static_cast<std::uint32_t>(1000 + (house / 14) * 200);
        fields.model = 1;
        ReceiveHouseExterior(fields, "owner");
        for (int entry = 0; entry < kGardenEntries; ++entry) {
            SetHouseGardenEntry(house, entry, kGardenItem, entry * 7 % 256, entry % 4);
        }
    }
}

void Frame() { UpdateHousesAt(1.0f / 60.0f, 2000.0f, 2000.0f, 0.0f, 0.0f); }

// The bare scene work of one house and one garden pass.
void PlainHouse(const HouseModel& model) {
    ObjectRef<NiNode> root = new NiNode();
    root->AddChild(static_cast<NiAVObject*>(model.exterior->Copy()));
    for (int i = 0; i < 11; ++i) {
        auto* holder = new NiNode();
        holder->AddChild(static_cast<NiAVObject*>(gItem->Copy()));
        root->AddChild(holder);
    }
    gCells[0]->AddChild(root);
    gCells[0]->RemoveChild(root);
}

void HouseBuildingPaired(benchmark::State& state) {
    static const bool ready = (Setup(), true);
    (void)ready;
    RemoveAllHouses();
    ReceiveAll();
    const HouseModel& model = CurrentHousingTables().models[1];
    RunPairedRounds(
        state,
        [] {
            for (int f = 0; f < 5; ++f) Frame();
        },
        [&] { PlainHouse(model); },
        [] {
            if (PlacedHouseCount() >= kHouses) {
                RemoveAllHouses();
                ReceiveAll();
            }
        });
    RemoveAllHouses();
}

void HouseBuildingFrames(benchmark::State& state) {
    static const bool ready = (Setup(), true);
    (void)ready;
    std::vector<double> frames;
    double steadyAllocations = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveAllHouses();
        ReceiveAll();
        state.ResumeTiming();
        frames.clear();
        for (int f = 0; f < kFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            Frame();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const std::uint64_t before = AllocationCount();
        for (int f = 0; f < 100; ++f) Frame();
        steadyAllocations = static_cast<double>(AllocationCount() - before) / 100.0;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["houses_placed"] = PlacedHouseCount();
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["worst_ms"] = frames.back();
    state.counters["allocs_per_steady_frame"] = steadyAllocations;
    RemoveAllHouses();
}

}  // namespace

BENCHMARK(HouseBuildingPaired)->Unit(benchmark::kMillisecond);
BENCHMARK(HouseBuildingFrames)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
