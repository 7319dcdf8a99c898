// Seconds to build the whole demo installation with the content pipeline
// (tools/content, with this build's nif_text) from nothing, and to rebuild it
// when nothing changed; beside them, a plain recursive copy of the finished
// installation, the least any build that rewrote it could cost.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("content_build_bench." + std::to_string(getpid()));
    return folder;
}

// CPU seconds the finished child processes used, so that the figures show
// the work of the build apart from the machine's load.
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BuildInto(const fs::path& install, benchmark::State& state) {
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR + "/tools/content --out " +
                                install.string() + " --tools " + GAME_BINARY_DIR + "/tools > /dev/null";
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("the content build failed");
}

void CountChildCpu(benchmark::State& state, double before) {
    state.counters["build_cpu_ms"] =
        benchmark::Counter(1000.0 * (ChildCpuSeconds() - before), benchmark::Counter::kAvgIterations);
}

void BM_BuildFromScratch(benchmark::State& state) {
    const fs::path install = Folder() / "scratch";
    const double before = ChildCpuSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(install);
        state.ResumeTiming();
        BuildInto(install, state);
    }
    CountChildCpu(state, before);
}
BENCHMARK(BM_BuildFromScratch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RebuildWithoutChanges(benchmark::State& state) {
    const fs::path install = Folder() / "kept";
    BuildInto(install, state);
    const double before = ChildCpuSeconds();
    for (auto _ : state)
        BuildInto(install, state);
    CountChildCpu(state, before);
}
BENCHMARK(BM_RebuildWithoutChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_CopyOfTheInstallation(benchmark::State& state) {
    const fs::path install = Folder() / "kept";
    const fs::path copy = Folder() / "copy";
    BuildInto(install, state);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(copy);
        state.ResumeTiming();
        fs::copy(install, copy, fs::copy_options::recursive);
    }
    fs::remove_all(Folder());
}
BENCHMARK(BM_CopyOfTheInstallation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
