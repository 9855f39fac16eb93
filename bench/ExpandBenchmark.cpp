// Expand on generated comment boxes of growing size. The cost per line must
// stay flat: time/line at 100,000 lines at most 1.5 times that at 1,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "macros/CMacroExpander.h"
#include "macros/IClock.h"
#include "macros/IHostTexts.h"
#include "macros/IUserPrompt.h"

namespace {

class CBenchHost : public IHostTexts {
public:
    std::string GetDocumentName() override { return "Parser.cpp"; }
    std::string GetDocumentFullName() override { return "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp"; }
    std::string GetSelectionText() override { return "  int Parse(const char* pszText);\r\n"; }
    std::string GetActiveProjectName() override { return "Translator"; }
};

class CBenchClock : public IClock {
public:
    CalendarDate Today() override { return CalendarDate{4, 12, 2002}; }
};

class CBenchPrompt : public IUserPrompt {
public:
    std::string AskUser(const std::string& label) override {
        static const std::map<std::string, std::string> answers = {
            {"Purpose :", "Reads tokens from the input buffer and builds the syntax tree"},
            {"Owner :", "A. Writer"},
            {"Reviewer :", "The tools team, on the second review round of the parser"},
        };
        const auto found = answers.find(label);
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

// The user macros come from a real macro file, as in the add-in.
std::string WriteMacroFile() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavelin-expand-benchmark";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "Macro.txt", std::ios::binary | std::ios::trunc);
    out << "#@ $AUTHOR$ = A. Writer @#\r\n"
           "#@ $NOTE$ = Generated for the benchmark; this value wraps onto a second line @#\r\n";
    return dir.string();
}

void BM_Expand(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string text = MakeTemplate(lines);
    CBenchHost host;
    CBenchClock clock;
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
        std::string result = expander.Expand(text, 1);
        outputBytes = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = lines;
    state.counters["out_bytes"] = static_cast<double>(outputBytes);
    state.counters["time/line"] = benchmark::Counter(static_cast<double>(lines),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Expand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
