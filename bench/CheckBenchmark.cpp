// tavelin check over a generated tree of C sources, against grep -rlF for
// the lines that begin the templates' comments over the same tree: 50,000
// files of about 20 KB (1 GB) with // comments, one in ten with three
// function comments written by the engine, one in a hundred with a stale
// one, and the first half of the tree alone, to see the time grow with the
// tree. The other files hold none of those lines, so grep reads them whole.
// A third tree of 25,000 such files alone (plain/) shows what a file with
// no line that could begin a comment costs: the scan for those lines. The tree is made once under
// TAVELIN_BENCH_TREE (default: bench/check-tree in the build folder) and
// read from the page cache by both. For paired figures run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "check/CCommentStarts.h"
#include "comments/CCommentFinder.h"
#include "macros/CMacroExpander.h"
#include "macros/IUserPrompt.h"
#include "templates/CTemplateFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 50000;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kMeanBytes = 20 * 1024;

class CNumberedAnswers : public IUserPrompt {
public:
    std::string AskUser(const std::string& label) override {
        return "the " + label.substr(0, 12) + " it takes";
    }
};

// The tree: half a/ and half b/, each file a few C functions, as the engine
// and a user would write them.
class CTree {
public:
    CTree() {
        const char* given = std::getenv("TAVELIN_BENCH_TREE");
        m_root = given ? fs::path(given) : fs::path(TAVELIN_BENCH_DIR) / "check-tree";
        m_templates = fs::path(TAVELIN_SOURCE_DIR) / "defaults" / "CommTemp.txt";
        m_macros = fs::path(TAVELIN_SOURCE_DIR) / "defaults" / "Macro.txt";
        CTemplateFile store;
        store.LoadFromPath(m_templates.string());
        m_function = store.GetFunctionComment();
        m_keys = CCommentStarts(CCommentFinder::TemplatesOf(store)).Keys();
        if (!fs::exists(m_root / "made")) Make();
    }

    // The first half, the whole tree, or (files 0) the tree without comments.
    std::vector<std::string> Paths(int files) const {
        if (files == 0) return {(m_root / "plain").string()};
        std::vector<std::string> paths{(m_root / "a").string()};
        if (files > kFiles / 2) paths.push_back((m_root / "b").string());
        return paths;
    }
    const fs::path& Templates() const { return m_templates; }
    const fs::path& Macros() const { return m_macros; }
    // The lines that begin the templates' comments, for grep.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const std::string& key : m_keys) {
            if (!key.empty()) keys.push_back(key);
        }
        return keys;
    }

private:
    void Make() {
        std::mt19937 random(20270103);
        CMacroExpander expander;
        CNumberedAnswers answers;
        expander.SetUserPrompt(&answers);
        for (int i = 0; i < kFiles + kFiles / 2; ++i) {
            const char* half = i < kFiles / 2 ? "a" : i < kFiles ? "b" : "plain";
            const fs::path folder = m_root / half / ("dir" + std::to_string(i / kFilesPerFolder));
            fs::create_directories(folder);
            const bool commented = i < kFiles && i % 10 == 3;
            const bool stale = i < kFiles && i % 100 == 13;
            const std::size_t size = kMeanBytes / 4 + random() % (kMeanBytes * 3 / 2);
            std::string text = "#include <stdio.h>\n#include \"unit" + std::to_string(i) + ".h\"\n\n";
            if (random() % 3 == 0) text = "// Copyright (c) Example Software Ltd.\n" + text;
            for (int f = 0; text.size() < size; ++f) {
                const std::string name = "unit" + std::to_string(i) + "_step" + std::to_string(f);
                std::string declaration = "int " + name + "(const char* pszText, int nLength, int nFlags)";
                if (commented && f < 3)
                    text += expander.ExpandFunctionComment(m_function, declaration + ";\n");
                if (stale && f == 1) declaration = "int " + name + "(const char* pszText, int nLength)";
                text += declaration +
                        "\n{\n    // Count what is left.\n    int nLeft = nLength - nFlags;\n"
                        "    for (int i = 0; i < nLeft; ++i) {\n        if (pszText[i] == '\\n') --nLeft;\n"
                        "    }\n    // Done.\n    return nLeft;\n}\n\n";
            }
            std::ofstream(folder / ("unit" + std::to_string(i) + ".c"), std::ios::binary) << text;
        }
        std::ofstream(m_root / "made") << kFiles << "\n";
    }

    fs::path m_root;
    fs::path m_templates;
    fs::path m_macros;
    std::string m_function;
    std::vector<std::string> m_keys;
};

const CTree& Tree() {
    static const CTree tree;
    return tree;
}

// Runs the program with its output thrown away; its exit status.
int Run(std::vector<std::string> argv) {
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_TavelinCheck(benchmark::State& state) {
    const CTree& tree = Tree();
    std::vector<std::string> argv{
        TAVELIN_EXE, "check", "--templates", tree.Templates().string(), "--macros", tree.Macros().string()};
    for (const std::string& path : tree.Paths(static_cast<int>(state.range(0)))) argv.push_back(path);
    for (auto _ : state) {
        // 1: the stale comments are there; 0 in the tree without comments.
        if (Run(argv) != (state.range(0) == 0 ? 0 : 1)) state.SkipWithError("tavelin check told otherwise");
    }
    state.counters["files"] = static_cast<double>(state.range(0) == 0 ? kFiles / 2 : state.range(0));
}

void BM_GrepFirstLines(benchmark::State& state) {
    const CTree& tree = Tree();
    std::vector<std::string> argv{"grep", "-rlF"};
    for (const std::string& key : tree.Keys()) argv.insert(argv.end(), {"-e", key});
    for (const std::string& path : tree.Paths(static_cast<int>(state.range(0)))) argv.push_back(path);
    for (auto _ : state) {
        // grep's 1 is "none found", as in the tree without comments.
        if (Run(argv) != (state.range(0) == 0 ? 1 : 0)) state.SkipWithError("grep told otherwise");
    }
    state.counters["files"] = static_cast<double>(state.range(0) == 0 ? kFiles / 2 : state.range(0));
}

BENCHMARK(BM_TavelinCheck)
    ->Arg(0)
    ->Arg(kFiles / 2)
    ->Arg(kFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_GrepFirstLines)
    ->Arg(0)
    ->Arg(kFiles / 2)
    ->Arg(kFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
