// An undo snapshot of a level's pieces against copying their poses into a vector made ready
// beforehand, and a whole headless replay of level 1 against the game time it covers.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/interactable_prop.h"
#include "core/interaction_command.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "interleaved.h"

namespace {

using namespace Engine;
using Zorvik::Brikolt::InteractableProp;
using Zorvik::Brikolt::InteractionCommand;

void Snapshot(benchmark::State& state) {
    Runtime runtime;
    std::vector<Ref<InteractableProp>> props;
    for (int i = 0; i < 40; ++i) {
        ObjectRef piece = runtime.CreateObject("piece");
        piece->SetPosition({0.6f * static_cast<float>(i % 8), 0.6f * static_cast<float>(i / 8), 0.0f});
        piece->SetRotation(Quat::FromZDegrees(7.0f * static_cast<float>(i)));
        piece->AddComponent<Rigidbody2D>();
        piece->AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        props.emplace_back(&piece->AddComponent<InteractableProp>());
    }
    runtime.RunFrame();
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Pose> poses(props.size());
    Bench::MeasureInterleaved(
        state,
        [&] {
            InteractionCommand snapshot(props[0], props);
            benchmark::DoNotOptimize(snapshot.Commands().data());
        },
        [&] {
            for (std::size_t i = 0; i < props.size(); ++i) {
                const GameObject& o = props[i].Get()->Object();
                poses[i] = {o.Position(), o.Rotation()};
            }
            benchmark::DoNotOptimize(poses.data());
            benchmark::ClobberMemory();
        },
        16);
}
BENCHMARK(Snapshot)->Name("snapshot");

// The game beside this benchmark program.
std::filesystem::path GameProgram() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "brikolt";
}

// Runs the game's own solution of level 1 with no window, start-up included; its frame count
// (from the outcome line) is the game time covered. The game is started straight, with no
// shell or other program between, and its output read here.
bool ReplayLevelOne(const std::filesystem::path& program, const std::filesystem::path& dataDir, long& frames) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string programName = program.string(), dataDirName = dataDir.string();
    std::vector<std::string> words = {programName, "play",       "--headless", "--level",
                                      "1",         "--solution", "--data-dir", dataDirName};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool started = posix_spawn(&child, programName.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n; started && (n = read(out[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    const std::size_t last = text.rfind("\"frames\":");
    return last != std::string::npos && std::sscanf(text.c_str() + last, "\"frames\":%ld", &frames) == 1;
}

// A RAM disk when there is one: the durable writes of a first start are prefs_set's to measure,
// on the disk, not this pair's.
std::filesystem::path ScratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void ReplaySpeed(benchmark::State& state) {
    const std::filesystem::path program = GameProgram();
    if (!std::filesystem::exists(program)) return state.SkipWithError("no brikolt beside the benchmarks");
    double simulated = 0.0, wall = 0.0;
    int run = 0;
    for (auto _ : state) {
        // A fresh data folder each run, as a first start of the game.
        const std::filesystem::path dataDir =
            ScratchFolder() / ("brikolt-bench-replay-" + std::to_string(getpid()) + "-" + std::to_string(run++));
        long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ReplayLevelOne(program, dataDir, frames);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        if (!ok) return state.SkipWithError("the replay of level 1 failed");
        simulated += static_cast<double>(frames) / 60.0;  // the virtual clock's frame rate
    }
    if (wall > 0.0) state.counters["ratio"] = simulated / wall;
}
// Twenty runs: the first after the machine was idle takes a third longer than the rest, and
// should not weigh as a fifth of the figure.
BENCHMARK(ReplaySpeed)->Name("replay_speed")->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
