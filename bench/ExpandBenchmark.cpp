// Expand on generated comment boxes of growing size: with prompts repeated
// across the boxes, with prompts of every box's own, and with the 5 built-in
// and 20 user macros whose values are as long as their names (so that sed and
// a plain one-pass scan, measured beside it, write the same bytes). The cost
// per line must stay flat: time/line at 100,000 lines at most 1.2 times that
// at 1,000.
//
// --write-box25=DIR writes DIR/box25.txt (the 1,000,000-line box), the same
// substitutions as DIR/box25.sed, and Expand's result as DIR/box25.expected,
// for bench/paired-sed.sh.
// The argument parser on hostile declarations of growing size: its time per
// byte must stay flat too.
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "declarations/ArgumentParser.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"
#include "clock/CFixedClock.h"
#include "host/IHostTexts.h"
#include "macros/IUserPrompt.h"

namespace {

// The memory that f holds at most beyond what was live before it, in MiB.
template <typename F>
double PeakMiBOf(F f) {
    const std::size_t before = allocation::LiveBytes();
    allocation::ResetPeak();
    f();
    return static_cast<double>(allocation::PeakBytes() - before) / (1024.0 * 1024.0);
}

class CBenchHost : public IHostTexts {
public:
    std::string GetDocumentName() override { return "Parser.cpp"; }
    std::string GetDocumentFullName() override {
        return "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp";
    }
    std::string GetSelectionText() override { return "  int Parse(const char* pszText);\r\n"; }
    std::string GetActiveProjectName() override { return "Translator"; }
    std::string GetLoginName() override { return "ann"; }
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

// The 20 user macros of the 25-macro box; each value is as long as its name.
const char* const kUserNames[] = {"$AUTHOR$",  "$TEAM$",   "$COMPANY$",  "$EMAIL$",    "$LICENSE$",
                                  "$VERSION$", "$MODULE$", "$OWNER$",    "$REVIEWER$", "$TICKET$",
                                  "$BRANCH$",  "$BUILD$",  "$PLATFORM$", "$COMPILER$", "$STANDARD$",
                                  "$STATUS$",  "$PHONE$",  "$DEPT$",     "$SITE$",     "$YEAR$"};

// "$AUTHOR$" -> "<author>".
std::string UserValue(const std::string& name) {
    std::string value = name;
    value.front() = '<';
    value.back() = '>';
    for (std::size_t i = 1; i + 1 < value.size(); ++i)
        value[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
    return value;
}

// The host texts are as long as their names; the date, always 10 characters,
// uses up the four spaces behind "$DATE$".
class CBox25Host : public IHostTexts {
public:
    std::string GetDocumentName() override { return "Parser.cpp"; }
    std::string GetDocumentFullName() override { return "D:\\Works\\Pars.c"; }
    std::string GetSelectionText() override { return "int Parse()"; }
    std::string GetActiveProjectName() override { return "Translate"; }
    std::string GetLoginName() override { return "ann"; }
};

// (name as it stands in the box, with the spaces a longer value uses up; value)
std::vector<std::pair<std::string, std::string>> Box25Substitutions() {
    CBox25Host host;
    std::vector<std::pair<std::string, std::string>> substitutions = {
        {"$FILENAME$", host.GetDocumentName()},
        {"$FILENAMEWPATH$", host.GetDocumentFullName()},
        {"$SELECTION$", host.GetSelectionText()},
        {"$PROJECT$", host.GetActiveProjectName()},
        {"$DATE$    ", "04/12/2002"},
    };
    for (const char* name : kUserNames) substitutions.emplace_back(name, UserValue(name));
    return substitutions;
}

// A box of 27 lines, each 54 characters and a line feed: its borders and one
// line for each of the 25 macros.
std::string MakeBox25Template(int lines) {
    std::string box = "/*****************************************************\n";
    for (const auto& substitution : Box25Substitutions()) {
        std::string line = "** Field   : " + substitution.first;
        line.resize(52, ' ');
        box += line + "**\n";
    }
    box += "*****************************************************/\n";
    const int boxLines = 27;
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 55);
    for (int i = 0; i < lines / boxLines; ++i) text += box;
    return text;
}

std::string Box25MacroFile() {
    std::string file;
    for (const char* name : kUserNames) file += std::string("#@") + name + "=" + UserValue(name) + "@#\r\n";
    return file;
}

// The 25 names replaced left to right in one scan: find the next "$", look the
// token up, go on after the value. What the engine's scans are held against.
std::string PlainScan(const std::string& text,
                      const std::unordered_map<std::string_view, std::string>& values) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t done = 0;
    std::size_t at = text.find('$');
    while (at != std::string::npos) {
        const std::size_t close = text.find('$', at + 1);
        if (close == std::string::npos) break;
        const auto found = values.find(std::string_view(text).substr(at, close - at + 1));
        if (found == values.end()) {
            at = close;
            continue;
        }
        out.append(text, done, at - done);
        out += found->second;
        done = close + 1;
        if (found->second.size() > found->first.size()) done += found->second.size() - found->first.size();
        at = text.find('$', done);
    }
    out.append(text, done, std::string::npos);
    return out;
}

void BM_ExpandBox25(benchmark::State& state) {
    const std::string text = MakeBox25Template(static_cast<int>(state.range(0)));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavelin-box25-benchmark";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Macro.txt", std::ios::binary | std::ios::trunc) << Box25MacroFile();
    CBox25Host host;
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetDirectory(dir.string());
    if (expander.LoadMacroFile("Macro.txt") != ReadStatus::Read) {
        state.SkipWithError("cannot read the macro file");
        return;
    }
    for (auto _ : state) {
        std::string result = expander.Expand(text, PromptMode::InLines);
        benchmark::DoNotOptimize(result);
    }
    state.counters["time/line"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlainScanBox25(benchmark::State& state) {
    const std::string text = MakeBox25Template(static_cast<int>(state.range(0)));
    const std::vector<std::pair<std::string, std::string>> substitutions = Box25Substitutions();
    std::unordered_map<std::string_view, std::string> values;
    for (const auto& substitution : substitutions) {
        const std::string& name = substitution.first;
        values.emplace(std::string_view(name).substr(0, name.rfind('$') + 1), substitution.second);
    }
    for (auto _ : state) {
        std::string result = PlainScan(text, values);
        benchmark::DoNotOptimize(result);
    }
    state.counters["time/line"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::string SedEscaped(const std::string& text, const char* special) {
    std::string escaped;
    for (char c : text) {
        if (std::strchr(special, c) != nullptr) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The files of bench/paired-sed.sh; 0 when written.
int WriteBox25(const std::string& dir) {
    const std::filesystem::path folder(dir);
    const std::string text = MakeBox25Template(1000000);
    std::ofstream(folder / "box25.txt", std::ios::binary | std::ios::trunc) << text;
    std::string script;
    for (const auto& substitution : Box25Substitutions()) {
        script += "s/" + SedEscaped(substitution.first, "$/\\.*[]^") + "/" +
                  SedEscaped(substitution.second, "/\\&") + "/g\n";
    }
    std::ofstream(folder / "box25.sed", std::ios::binary | std::ios::trunc) << script;
    std::ofstream(folder / "Macro.txt", std::ios::binary | std::ios::trunc) << Box25MacroFile();
    CBox25Host host;
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetDirectory(dir);
    if (expander.LoadMacroFile("Macro.txt") != ReadStatus::Read) return 1;
    std::ofstream(folder / "box25.expected", std::ios::binary | std::ios::trunc)
        << expander.Expand(text, PromptMode::InLines);
    return 0;
}

// Growth on hostile input: each case at n and 2n, with the peak memory of one run.
void ReportGrowth(benchmark::State& state, const std::function<void()>& run) {
    const double peak = PeakMiBOf(run);
    for (auto _ : state) run();
    state.counters["n"] = static_cast<double>(state.range(0));
    state.counters["peak_MiB"] = peak;
}

// n distinct prompts on one line, every answer empty (as without a terminal).
std::string PromptsOnOneLine(int count, int first = 0) {
    std::string line = "** ";
    for (int i = first; i < first + count; ++i) line += "$ASKTOUSERprompt number " + std::to_string(i) + "$ ";
    return line + " **\n";
}

void BM_GrowthPromptsOnOneLine(benchmark::State& state) {
    const std::string text = PromptsOnOneLine(static_cast<int>(state.range(0)));
    const PromptMode mode = state.range(1) == 0 ? PromptMode::Plain : PromptMode::InLines;
    CMacroExpander expander;
    ReportGrowth(state, [&] { benchmark::DoNotOptimize(expander.Expand(text, mode)); });
}

// Prompts that the one scan leaves to the pass in the rules' order, in both
// prompt modes (range 2):
// 0: the line of n prompts, the first answer holding a "$";
// 1: n prompts whose text holds a line break, the first answer holding a "$";
// 2: one prompt whose answer brings the next, n times, on one line;
// 3: n prompts each standing first on the closing "$" of a token answered
//    before, behind the scan, and asked further on;
// 4: the n prompts of 0 on two lines;
// 5: the n prompts of 0, each twice on its line;
// 6: the n prompts of 0, each also alone on a short line below, where its
//    answer wraps (on the long line it fits).
class CInOrderPrompts : public IUserPrompt {
public:
    CInOrderPrompts(int shape, int count) : m_shape(shape), m_count(count) {}
    std::string AskUser(const std::string& label) override {
        ++m_asked;
        switch (m_shape) {
            case 2: {
                const int next = std::atoi(label.c_str() + 1) + 1;
                return next < m_count ? "$ASKTOUSERp" + std::to_string(next) + "$ x" : std::string("end");
            }
            case 3:
                if (label == "a :") {
                    std::string answer;
                    for (int i = 0; i < m_count; ++i)
                        answer += "$ASKTOUSERa$ASKTOUSERb" + std::to_string(i) + "$ ";
                    return answer;
                }
                return "B";
            case 6: return "costs $5, and then words that wrap";
            default: return m_asked == 1 ? "costs $5" : std::string();
        }
    }

private:
    int m_shape;
    int m_count;
    int m_asked = 0;
};

std::string InOrderTemplate(int shape, int count) {
    std::string text;
    switch (shape) {
        case 0: return PromptsOnOneLine(count);
        case 1:
            for (int i = 0; i < count; ++i)
                text += "** $ASKTOUSERnote " + std::to_string(i) + "\n** more$ **\n";
            return text;
        case 2: return "** $ASKTOUSERp0$" + std::string(static_cast<std::size_t>(count) * 4, ' ') + " **\n";
        case 4: return PromptsOnOneLine(count / 2) + PromptsOnOneLine(count - count / 2, count / 2);
        case 5:
            text = "** ";
            for (int i = 0; i < count; ++i) {
                const std::string token = "$ASKTOUSERprompt number " + std::to_string(i) + "$ ";
                text += token + token;
            }
            return text + " **\n";
        case 6:
            text = PromptsOnOneLine(count);
            for (int i = 0; i < count; ++i)
                text += "** $ASKTOUSERprompt number " + std::to_string(i) + "$ **\n";
            return text;
        default:
            text = "** $ASKTOUSERa$ **\n";
            for (int i = 0; i < count; ++i) text += "** $ASKTOUSERb" + std::to_string(i) + "$ **\n";
            return text;
    }
}

void BM_GrowthPromptsInOrder(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const std::string text = InOrderTemplate(shape, count);
    const PromptMode mode = state.range(2) == 0 ? PromptMode::Plain : PromptMode::InLines;
    CMacroExpander expander;
    ReportGrowth(state, [&] {
        CInOrderPrompts prompt(shape, count);
        expander.SetUserPrompt(&prompt);
        benchmark::DoNotOptimize(expander.Expand(text, mode));
        expander.SetUserPrompt(nullptr);
    });
    state.counters["n"] = count;
}

// n prompts whose text holds a line break, in plain mode.
void BM_GrowthPromptsAcrossLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "** $ASKTOUSERnote " + std::to_string(i) + "\n** more$ **\n";
    CMacroExpander expander;
    ReportGrowth(state, [&] { benchmark::DoNotOptimize(expander.Expand(text, PromptMode::Plain)); });
}

// Answers by a function of the label, so that asking costs the benchmark
// little beside the expansion.
class CComputedPrompt : public IUserPrompt {
public:
    using AnswerFunction = std::function<std::string(const std::string& label)>;
    explicit CComputedPrompt(AnswerFunction answer) : m_answer(std::move(answer)) {}
    std::string AskUser(const std::string& label) override {
        std::string answer = m_answer(label);
        m_answered += answer.size();
        return answer;
    }
    std::size_t Answered() const { return m_answered; }

private:
    AnswerFunction m_answer;
    std::size_t m_answered = 0;
};

// The number in a label such as "prompt 17 :".
int NumberIn(const std::string& label) {
    const std::size_t digit = label.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::atoi(label.c_str() + digit);
}

// Time and peak memory of one expansion, with the input (template and
// answers) and output sizes beside them; an expansion that ends with the size
// limit's error counts as run, and its output as none.
void ReportExpansion(benchmark::State& state, const std::function<std::string(CMacroExpander&)>& expand,
                     const std::size_t templateBytes, const CComputedPrompt::AnswerFunction& answer) {
    CMacroExpander expander;
    CComputedPrompt prompt(answer);
    expander.SetUserPrompt(&prompt);
    std::size_t outputBytes = 0;
    bool tooLarge = false;
    const auto run = [&] {
        try {
            outputBytes = expand(expander).size();
        } catch (const CExpansionTooLarge&) {
            tooLarge = true;
        }
    };
    const double peak = PeakMiBOf(run);
    const std::size_t inputBytes = templateBytes + prompt.Answered();
    for (auto _ : state) run();
    state.counters["n"] = static_cast<double>(state.range(0));
    state.counters["peak_MiB"] = peak;
    state.counters["in_MiB"] = static_cast<double>(inputBytes) / (1024.0 * 1024.0);
    state.counters["out_MiB"] = tooLarge ? 0.0 : static_cast<double>(outputBytes) / (1024.0 * 1024.0);
    state.counters["too_large"] = tooLarge ? 1 : 0;
}

void ReportExpansion(benchmark::State& state, const std::string& text, PromptMode mode,
                     const CComputedPrompt::AnswerFunction& answer) {
    ReportExpansion(
        state, [&](CMacroExpander& expander) { return expander.Expand(text, mode); }, text.size(), answer);
}

PromptMode ModeOf(benchmark::State& state, int argument) {
    return state.range(argument) == 0 ? PromptMode::Plain : PromptMode::InLines;
}

// n prompts one a line of a comment box (range 1: the prompt mode), each
// answer fitting its line (range 2 = 0), wrapping onto a few lines (1), or
// holding the prompt of the line below (2), so that the answers are asked in
// the rules' order from the first.
void BM_GrowthPromptsOneALine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int answers = static_cast<int>(state.range(2));
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        text += BoxLine("** Item " + number + " : ", "$ASKTOUSERprompt " + number + "$");
    }
    ReportExpansion(state, text, ModeOf(state, 1), [answers, count](const std::string& label) {
        const int i = NumberIn(label);
        switch (answers) {
            case 0: return "answer number " + std::to_string(i);
            case 1: return "an answer that is too long for its line, number " + std::to_string(i);
            default:
                return i + 1 < count ? "see $ASKTOUSERprompt " + std::to_string(i + 1) + "$"
                                     : std::string("end");
        }
    });
}

// One prompt whose prompt text has n bytes, answered briefly.
void BM_GrowthOnePromptText(benchmark::State& state) {
    const std::string text =
        "** $ASKTOUSER" + std::string(static_cast<std::size_t>(state.range(0)), 'p') + "$ **\n";
    ReportExpansion(state, text, ModeOf(state, 1),
                    [](const std::string&) { return std::string("the answer"); });
}

// Answers that double each other, n levels deep on one line: p0 is answered
// with p1 twice, p1 with p2 twice, and so on; from 21 levels the text passes
// the size limit.
void BM_GrowthDoublingAnswers(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    ReportExpansion(state, "** $ASKTOUSERp0$" + std::string(60, ' ') + " **\n", ModeOf(state, 1),
                    [levels](const std::string& label) {
                        const int level = NumberIn(label);
                        if (level >= levels) return std::string();
                        const std::string next = "$ASKTOUSERp" + std::to_string(level + 1) + "$";
                        return next + " " + next;
                    });
}

// n distinct prompts on one line whose answers fit (range 2 = 0), push the
// line (1), or are text with a "$" in it (2).
void BM_GrowthAnsweredPromptsOnOneLine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int answers = static_cast<int>(state.range(2));
    std::string text = "** ";
    for (int i = 0; i < count; ++i) text += "$ASKTOUSERprompt number " + std::to_string(i) + "$ ";
    ReportExpansion(state, text + " **\n", ModeOf(state, 1), [answers](const std::string& label) {
        const std::string number = std::to_string(NumberIn(label));
        switch (answers) {
            case 0: return "a" + number;
            case 1: return "an answer longer than its token " + number;
            default: return "$" + number;
        }
    });
}

// A function comment for n arguments too long for their own prompt token,
// each answered with a description that wraps: the argument lines laid and
// their labelled prompts expanded (the declaration reader has a benchmark of
// its own, BM_ParseArguments).
void BM_GrowthLabelledPrompts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> arguments;
    std::size_t argumentBytes = 0;
    for (int i = 0; i < count; ++i) {
        arguments.push_back("pszAnArgumentNameTooLongForItsToken" + std::to_string(i));
        argumentBytes += arguments.back().size();
    }
    const std::string box =
        "//////////////////////////////////////////////////////////////////////////////\n"
        "// Arguments : $FUNCTIONARGUMENT$                                           //\n"
        "//////////////////////////////////////////////////////////////////////////////\n";
    ReportExpansion(
        state,
        [&](CMacroExpander& expander) {
            const arglist::ArgumentLines lines = expander.LayArgumentList(box, arguments);
            return expander.ExpandWithLabelledPrompts(lines.text, PromptMode::InLines, lines.labelledPrompts);
        },
        box.size() + argumentBytes,
        [](const std::string&) {
            return std::string("what the argument is for, in more words than its line holds");
        });
}

// n extra templates in CommTemp.txt, loaded.
void BM_GrowthExtraTemplates(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavelin-templates-benchmark";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "CommTemp.txt", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < state.range(0); ++i) {
            const std::string name = "Template " + std::to_string(i);
            out << "[ANOTHER_TEMPL_" << name << "]\r\n// " << name << "\r\n[~ANOTHER_TEMPL_" << name
                << "]\r\n";
        }
    }
    ReportGrowth(state, [&] {
        CTemplateFile templates;
        templates.SetDirectory(dir.string());
        templates.Load("CommTemp.txt");
        benchmark::DoNotOptimize(templates.GetTemplateNames().size());
    });
}

// Declarations of n brackets that never match as a reader would want them to.
std::string HostileDeclaration(int shape, int n) {
    const std::string opened(static_cast<std::size_t>(n), '(');
    switch (shape) {
        case 0: return opened + std::string(static_cast<std::size_t>(n), ']');
        case 1:
            return "void f(" + opened + std::string(static_cast<std::size_t>(n), ']') +
                   std::string(static_cast<std::size_t>(n), ')') + ")";
        case 2: {
            std::string list = "void f(";
            for (int i = 0; i < n; ++i) list += "T a" + std::to_string(i) + " = x<y, ";
            return list + "int z)";
        }
        default: {
            std::string nested;
            for (int i = 0; i < n; ++i) nested += "(*";
            nested += "f(int a)";
            for (int i = 0; i < n; ++i) nested += ")(int)";
            return "void " + nested;
        }
    }
}

void BM_ParseArguments(benchmark::State& state) {
    const std::string declaration =
        HostileDeclaration(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t arguments = 0;
    for (auto _ : state) {
        const std::vector<std::string> parsed = arglist::ParseArguments(declaration);
        arguments = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    state.counters["arguments"] = static_cast<double>(arguments);
    state.counters["time/byte"] =
        benchmark::Counter(static_cast<double>(declaration.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_GrowthPromptsOnOneLine)
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthPromptsInOrder)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {2500, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
// The shapes of the expansion that grow with the prompts, at n and 2n up to
// 100,000: range 1 is the prompt mode.
BENCHMARK(BM_GrowthPromptsOneALine)
    ->ArgsProduct({{50000, 100000}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthOnePromptText)->ArgsProduct({{4 << 20, 8 << 20}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthDoublingAnswers)->ArgsProduct({{20, 40}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthAnsweredPromptsOnOneLine)
    ->ArgsProduct({{50000, 100000}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthLabelledPrompts)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthPromptsAcrossLines)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthExtraTemplates)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expand)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandDistinctPrompts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandBox25)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScanBox25)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Shapes: 0 n "(" then n "]"; 1 the same inside a parameter list; 2 n
// parameters with a "<" that never closes; 3 n nested declarators.
BENCHMARK(BM_ParseArguments)
    ->ArgsProduct({{0, 1, 2, 3}, {10000, 20000, 100000}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char kWriteBox25[] = "--write-box25=";
    if (argc == 2 && std::strncmp(argv[1], kWriteBox25, sizeof kWriteBox25 - 1) == 0)
        return WriteBox25(argv[1] + sizeof kWriteBox25 - 1);
#ifdef __GLIBC__
    // Every process meets glibc's defaults: it keeps the small texts' buffers
    // in the heap but gives the large ones back to the system after each
    // iteration, so that the large sizes pay the page faults of fresh memory
    // too. TAVELIN_BENCH_KEEP_HEAP=1 keeps every buffer in the heap instead,
    // to time Expand without the allocator.
    if (std::getenv("TAVELIN_BENCH_KEEP_HEAP") != nullptr) {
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
