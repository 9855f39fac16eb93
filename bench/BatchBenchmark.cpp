// A file header put on a whole batch of documents in one process: tavelin
// --in-place with every document after the command, against perl -i doing the
// same insertion (which flushes nothing to the disk). Each iteration writes
// the documents afresh (untimed) and times one run over all of them. For
// paired figures run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// TAVELIN_BASELINE=PATH times another build of tavelin in the same turns
// (BM_BaselineInPlaceBatch), for a figure before and after a change.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kHeader[] = "/* Part of the parser. */\n";

// A folder of count small C files, made anew for each iteration.
class CDocumentBatch {
public:
    explicit CDocumentBatch(int count) : m_count(count) {
        m_folder = fs::temp_directory_path() / ("tavelin-batch-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "CommTemp.txt", std::ios::binary)
            << "[FILE COMMENT]" << kHeader << "[~FILE COMMENT]";
    }
    ~CDocumentBatch() { fs::remove_all(m_folder); }

    void Refresh() {
        fs::remove_all(m_folder / "docs");
        fs::create_directories(m_folder / "docs");
        m_documents.clear();
        for (int i = 0; i < m_count; ++i) {
            const fs::path path = m_folder / "docs" / ("unit" + std::to_string(i) + ".c");
            std::ofstream(path, std::ios::binary)
                << "#include \"unit.h\"\n\nint unit" << i << "(void) { return " << i << "; }\n";
            m_documents.push_back(path.string());
        }
        ::sync();  // the files' own creation is not the run's to flush
    }

    std::string Templates() const { return (m_folder / "CommTemp.txt").string(); }
    const std::vector<std::string>& Documents() const { return m_documents; }

    // Every document begins with the header.
    bool AllHeaded() const {
        for (const std::string& document : m_documents) {
            std::ifstream file(document, std::ios::binary);
            std::string first;
            std::getline(file, first);
            if (first + "\n" != kHeader) return false;
        }
        return true;
    }

private:
    int m_count;
    fs::path m_folder;
    std::vector<std::string> m_documents;
};

int RunProgram(std::vector<std::string> argv) {
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, pointers.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <typename MakeCommand>
void TimeBatch(benchmark::State& state, MakeCommand makeCommand) {
    CDocumentBatch batch(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        batch.Refresh();
        const std::vector<std::string> command = makeCommand(batch);
        state.ResumeTiming();
        if (RunProgram(command) != 0) state.SkipWithError("the run failed");
        state.PauseTiming();
        if (!batch.AllHeaded()) state.SkipWithError("a document has no header");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TimeTavelin(benchmark::State& state, const std::string& program) {
    TimeBatch(state, [&](const CDocumentBatch& batch) {
        std::vector<std::string> command{program, "file",       "--in-place",  "--at",
                                         "1",     "--no-input", "--templates", batch.Templates()};
        command.insert(command.end(), batch.Documents().begin(), batch.Documents().end());
        return command;
    });
}

void BM_TavelinInPlaceBatch(benchmark::State& state) { TimeTavelin(state, TAVELIN_EXE); }

void BM_BaselineInPlaceBatch(benchmark::State& state) { TimeTavelin(state, std::getenv("TAVELIN_BASELINE")); }

void BM_PerlInPlaceBatch(benchmark::State& state) {
    TimeBatch(state, [](const CDocumentBatch& batch) {
        std::vector<std::string> command{
            "perl", "-i", "-pe",
            std::string("print \"") + "/* Part of the parser. */\\n" + "\" if $. == 1; close ARGV if eof"};
        command.insert(command.end(), batch.Documents().begin(), batch.Documents().end());
        return command;
    });
}

}  // namespace

BENCHMARK(BM_TavelinInPlaceBatch)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PerlInPlaceBatch)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (std::getenv("TAVELIN_BASELINE")) {
        benchmark::RegisterBenchmark("BM_BaselineInPlaceBatch", BM_BaselineInPlaceBatch)
            ->Arg(500)
            ->Arg(5000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
