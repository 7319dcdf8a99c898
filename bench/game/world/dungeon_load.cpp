// Loading (and unloading) a dungeon of N rooms in a row, each joined to the
// next by two portals (one each way) and holding one prop: the whole load
// (lists, templates, room and prop clones, portals, links) in paired rounds
// beside reading the same zone archive's entries alone (thread CPU time),
// with the ratio and the time per room, so the growth with N shows; the
// unload is timed apart, between rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/start/ni_engine_start.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/world/named_node.h"
#include "tests/game/world/nif_bytes.h"
#include "tools/mpk_writer.h"
#include "util/archive/archive_file.h"

namespace {

// Writes a small synthetic installation to a temporary folder and times a dungeon load from it
// against plain reads of its zone archive. MakeInstall builds one hall and one crate model and
// packs them, then writes text lists that place the hall once per room, so file count stays fixed
// while the lists grow with N. DungeonLoad works inside that folder, as its paths are relative,
// and swaps in an empty root and dungeon between rounds. The folder is deleted at the end.
void Square(NiNode* parent, float x, float z, float size) {
    const NiVec3 vertices[4] = {{x, 0, z}, {x + size, 0, z}, {x + size, size, z}, {x, size, z}};
    // The second pair of triangles repeats the first with reversed winding, so the square faces
    // both ways.
    const std::uint16_t triangles[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    parent->AddChild(CreateTriShape(4, vertices, nullptr, nullptr, nullptr, 4, triangles));
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The installation of an N-room dungeon in a folder of its own.
std::string MakeInstall(int rooms) {
    // The room count is part of the name, so runs of different sizes never share files.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("dungeon_load_bench_" + std::to_string(rooms))).string();
    ObjectRef<NiNode> hall = new NiNode;
    hall->SetName("hall");
    NiNode* dungSwitch = Named("dungswitch", hall);
    for (const char* part : {"Bounding", "Collidee", "pickee", "door001"}) Square(Named(part, dungSwitch), 0, 0, 512);
    Square(Named("portal01", hall), 512, 0, 200);
    Square(Named("portal02", hall), 0, 0, 200);
    ObjectRef<NiNode> crate = new NiNode;
    crate->SetName("crate");
    Square(Named("Collidee", Named("collisionswitch", crate)), 0, 20, 40);
    Write(folder + "/zones/dnifs/hall.npk", BuildMpk("hall.npk", {{"hall.nif", NifBytes(hall)}}));
    Write(folder + "/zones/dnifs/crate.npk", BuildMpk("crate.npk", {{"crate.nif", NifBytes(crate)}}));
    std::string place;
    std::string props;
    std::string portals = "from,portal,to\n";
    for (int d = 0; d < rooms; ++d) {
        // The leading 0 is the position of hall.nif in dungeon.chunk. Rooms stand in rows of 64,
        // 600 apart and so clear of the 512 wide squares: room 65 goes to -600, 600.
        place += "0," + std::to_string(-600 * (d % 64)) + "," + std::to_string(600 * (d / 64)) + ",0,0,0,0,1\n";
        // The leading 1 is the position of crate.nif in dungeon.chunk, and the tenth field is the
        // number of the room.
        props += "1,100,100,0,0,0,0,1,0," + std::to_string(d) + ",1\n";
        if (d + 1 < rooms) {
            // Links follow room numbers, not positions, and the last room starts none. Three rooms
            // give 0,1,1 then 1,2,0 then 1,1,2 then 2,2,1, which is the 2 * (rooms - 1) reported
            // below.
            portals += std::to_string(d) + ",1," + std::to_string(d + 1) + "\n";
            portals += std::to_string(d + 1) + ",2," + std::to_string(d) + "\n";
        }
    }
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    Write(folder + "/zones/zone100/DAT100.MPK",
          BuildMpk("DAT100.MPK", {{"dungeon.chunk", text("hall.nif\ncrate.nif\n")},
                                  {"dungeon.place", text(place)},
                                  {"dungeon.prop", text(props)},
                                  {"portals.csv", text(portals)}}));
    return folder;
}

void DungeonLoad(benchmark::State& state) {
    NiStartEngine();
    const int rooms = static_cast<int>(state.range(0));
    const std::string folder = MakeInstall(rooms);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so the old one is kept and put back
    // after the rounds.
    std::filesystem::current_path(folder);
    ObjectRef<NiNode> root = new NiNode;
    auto dungeon = std::make_unique<cDungeon>();
    double unloadSeconds = 0.0;
    std::int64_t unloads = 0;
    RunPairedRounds<ThreadCpuClock>(
        state,
        [&] {
            if (!dungeon->Load("zones/zone100", root, true, 0.0f, 0.0f)) state.SkipWithError(dungeon->LastError());
        },
        [&] {
            ArchiveFile archive;
            archive.Open("zones/zone100/DAT100.MPK", false);
            std::uint32_t size = 0;
            for (const char* entry : {"dungeon.chunk", "dungeon.place", "dungeon.prop", "portals.csv"}) {
                benchmark::DoNotOptimize(archive.ReadEntry(entry, &size));
            }
        },
        [&] {
            const auto start = ThreadCpuClock::now();
            // Only the destruction of the dungeon is timed; the new root and dungeon are made
            // after the clock is read. The load above captures both by reference and so starts
            // from empty ones.
            dungeon.reset();
            unloadSeconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
            ++unloads;
            root = new NiNode;
            dungeon = std::make_unique<cDungeon>();
        });
    // Leave the folder before deleting it.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    // At least 1 as divisor, so that a run without unloads reports 0.
    state.counters["unload_ms"] = 1000.0 * unloadSeconds / static_cast<double>(std::max<std::int64_t>(unloads, 1));
    // Reads ours_ms, so it must follow the paired rounds. 51.2 ms for 256 rooms would give 200 us
    // per room.
    state.counters["us_per_room"] = 1000.0 * state.counters["ours_ms"] / rooms;
    state.counters["portals"] = 2.0 * (rooms - 1);
}

}  // namespace

// Each size is four times the one before, so a load that grows linearly keeps us_per_room level.
BENCHMARK(DungeonLoad)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
