// The command line with as many answers as prompts: tavelin run as a user runs
// it, with an answers file of n lines for a template of n prompts, one a line.
// Every lookup must cost the same however many answers there are, so time and
// peak memory at 2n must stay near twice those at n (a scan of the answers
// for every prompt made them four times).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs tavelin with its output thrown away; false when it fails. peakBytes: its peak memory.
bool RunTavelin(const std::vector<std::string>& args, long& peakBytes) {
    std::vector<std::string> argv{TAVELIN_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return false;
    peakBytes = usage.ru_maxrss * 1024L;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_AnswersFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("tavelin-answers-benchmark-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string templates = "[ANOTHER_TEMPL_T]\n";
    std::string answers;
    for (int i = 0; i < n; ++i) {
        const std::string prompt = "Field " + std::to_string(i);
        templates += prompt + " : $ASKTOUSER" + prompt + "$\n";
        answers += prompt + "=value " + std::to_string(i) + "\n";
    }
    templates += "[~ANOTHER_TEMPL_T]\n";
    WriteFile(dir / "CommTemp.txt", templates);
    WriteFile(dir / "answers.txt", answers);

    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunTavelin({"template", "T", "--no-input", "--templates", (dir / "CommTemp.txt").string(),
                         "--answers", (dir / "answers.txt").string()},
                        peak)) {
            state.SkipWithError("tavelin failed");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["answers"] = n;
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_AnswersFile)->Arg(100000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
