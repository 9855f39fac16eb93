// Expand on generated comment boxes of growing size, with prompts repeated
// across the boxes and with prompts of every box's own. The cost per line must
// stay flat: time/line at 100,000 lines at most 1.5 times that at 1,000.
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "macros/CMacroExpander.h"
#include "macros/CFixedClock.h"
#include "macros/IHostTexts.h"
#include "macros/IUserPrompt.h"

namespace {

class CBenchHost : public IHostTexts {
public:
    std::string GetDocumentName() override { return "Parser.cpp"; }
    std::string GetDocumentFullName() override {
        return "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp";
    }
    std::string GetSelectionText() override { return "  int Parse(const char* pszText);\r\n"; }
    std::string GetActiveProjectName() override { return "Translator"; }
};

// Answers by the label's first word, so that "Purpose :" and "Purpose 17 :"
// get the same answer.
class CBenchPrompt : public IUserPrompt {
public:
    std::string AskUser(const std::string& label) override {
        static const std::map<std::string, std::string> answers = {
            {"Purpose", "Reads tokens from the input buffer and builds the syntax tree"},
            {"Owner", "A. Writer"},
            {"Reviewer", "The tools team, on the second review round of the parser"},
        };
        const auto found = answers.find(label.substr(0, label.find(' ')));
        return found == answers.end() ? std::string() : found->second;
    }
};

// One box of ten lines, every line 54 characters and a line feed: built-in
// values (one wraps), a short and a long user macro, and three prompts that
// every box repeats (two answers wrap).
const char kBox[] =
    "/*****************************************************\n"
    "** File    : $FILENAME$                             **\n"
    "** Path    : $FILENAMEWPATH$                        **\n"
    "** Date    : $DATE$ ($PROJECT$)                     **\n"
    "** Author  : $AUTHOR$                               **\n"
    "** Note    : $NOTE$                                 **\n"
    "** Purpose : $ASKTOUSERPurpose$                     **\n"
    "** Owner   : $ASKTOUSEROwner$                       **\n"
    "** Review  : $ASKTOUSERReviewer$                    **\n"
    "*****************************************************/\n";
const int kBoxLines = 10;

std::string MakeTemplate(int lines) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 55);
    for (int i = 0; i < lines / kBoxLines; ++i) text += kBox;
    return text;
}

// A box line of 54 characters and a line feed: the head, the field, then spaces
// up to the right border.
std::string BoxLine(const std::string& head, const std::string& field) {
    std::string line = head + field;
    line.resize(52, ' ');
    return line + "**\n";
}

// The same boxes, but every box asks its own prompts ("Purpose 17", "Owner 17",
// "Reviewer 17"), as a template whose boxes each carry their own prompt texts:
// every answer is put into its own lines only.
std::string MakeTemplateWithDistinctPrompts(int lines) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 55);
    const std::string box(kBox);
    const std::size_t prompts = box.find("** Purpose");
    const std::string head = box.substr(0, prompts);
    const std::string bottom = box.substr(box.rfind('\n', box.size() - 2) + 1);
    for (int i = 0; i < lines / kBoxLines; ++i) {
        const std::string number = " " + std::to_string(i);
        text += head;
        text += BoxLine("** Purpose : ", "$ASKTOUSERPurpose" + number + "$");
        text += BoxLine("** Owner   : ", "$ASKTOUSEROwner" + number + "$");
        text += BoxLine("** Review  : ", "$ASKTOUSERReviewer" + number + "$");
        text += bottom;
    }
    return text;
}

// The user macros come from a real macro file, as in the add-in.
std::string WriteMacroFile() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavelin-expand-benchmark";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "Macro.txt", std::ios::binary | std::ios::trunc);
    out << "#@ $AUTHOR$ = A. Writer @#\r\n"
           "#@ $NOTE$ = Generated for the benchmark; this value wraps onto a second line @#\r\n";
    return dir.string();
}

void RunExpand(benchmark::State& state, const std::string& text) {
    const int lines = static_cast<int>(state.range(0));
    CBenchHost host;
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CBenchPrompt prompt;
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    expander.SetDirectory(WriteMacroFile());
    if (expander.LoadMacroFile("Macro.txt") != ReadStatus::Read) {
        state.SkipWithError("cannot read the macro file");
        return;
    }

    std::size_t outputBytes = 0;
    for (auto _ : state) {
        std::string result = expander.Expand(text, PromptMode::InLines);
        outputBytes = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = lines;
    state.counters["out_bytes"] = static_cast<double>(outputBytes);
    state.counters["time/line"] =
        benchmark::Counter(static_cast<double>(lines),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Three prompts that every box repeats.
void BM_Expand(benchmark::State& state) { RunExpand(state, MakeTemplate(static_cast<int>(state.range(0)))); }

// Three prompts of its own in every box.
void BM_ExpandDistinctPrompts(benchmark::State& state) {
    RunExpand(state, MakeTemplateWithDistinctPrompts(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_Expand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandDistinctPrompts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Every size is timed with the memory of the iteration before it: left to
    // its defaults, glibc keeps the small texts' buffers in the heap but gives
    // the large ones back to the system after each iteration, so that only the
    // large sizes would pay the page faults of fresh memory (in a virtual
    // machine several microseconds a page) and time the allocator, not Expand.
    // TAVELIN_BENCH_MALLOC_DEFAULTS=1 leaves glibc's defaults.
    if (std::getenv("TAVELIN_BENCH_MALLOC_DEFAULTS") == nullptr) {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
