// Expand in both prompt modes. The input holds, joined by NUL bytes: the
// template, the document name, its path, the selection, the project name, the
// text of Macro.txt and the answers to the prompts, one a line, in the order
// asked (prompts beyond them are cancelled). The date is fixed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/CFuzzFile.h"
#include "fuzz/CFuzzInput.h"
#include "fuzz/CFuzzPrompt.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PromptTokens.h"
#include "clock/CFixedClock.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFault.h"
#include "templates/CTemplateText.h"
#include "fixtures/CFakeHostTexts.h"

namespace {

enum Field { kTemplate, kDocument, kPath, kSelection, kProject, kMacroFile, kAnswers };

const std::string kAskToUser = "$ASKTOUSER";
const std::string kLabelEnd = " :";

bool EveryNameHolds(const std::vector<std::string>& names, char c) {
    return std::all_of(names.begin(), names.end(),
                       [c](const std::string& name) { return name.find(c) != std::string::npos; });
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool AnyHolds(const std::vector<std::string>& texts, char c) {
    return std::any_of(texts.begin(), texts.end(),
                       [c](const std::string& text) { return text.find(c) != std::string::npos; });
}

struct Run {
    std::string output;
    std::vector<std::string> asked;
    bool allAnswered;
    bool answersHoldDollar;
    bool tokensStandAlone;  // fuzztokens::PromptsStandAlone, host texts without "$", no user macros
    bool tooLarge = false;  // ended with CExpansionTooLarge or CTemplateFault; nothing else is known
};

Run ExpandOnce(CMacroExpander& expander, const CFuzzInput& input, PromptMode promptMode) {
    CFuzzPrompt prompt(input.Field(kAnswers));
    expander.SetUserPrompt(&prompt);
    Run run;
    try {
        run.output = expander.Expand(input.Field(kTemplate), promptMode);
    } catch (const CTemplateFault&) {
        // Refused before anything was done, for a template with a malformed settings line alone.
        const std::string& text = input.Field(kTemplate);
        FUZZ_CHECK(CTemplateText::HasSettings(text) && !CTemplateText(text).Faults().empty(),
                   "a template without faults was refused");
        run.tooLarge = true;
        expander.SetUserPrompt(nullptr);
        return run;
    } catch (const CExpansionTooLarge& error) {
        // The one error of an expansion: its limit, within the fuzzer's memory.
        FUZZ_CHECK(error.GetLimit() >= (std::size_t{16} << 20), "an expansion limit below 16 MiB");
        run.tooLarge = true;
        expander.SetUserPrompt(nullptr);
        return run;
    }
    run.asked = prompt.Asked();
    run.allAnswered = prompt.AllAnswered();
    run.answersHoldDollar =
        std::any_of(prompt.Answers().begin(), prompt.Answers().end(),
                    [](const std::string& a) { return a.find('$') != std::string::npos; });
    const std::vector<std::string> hostTexts = {input.Field(kDocument), input.Field(kPath),
                                                input.Field(kSelection), input.Field(kProject)};
    run.tokensStandAlone = !AnyHolds(hostTexts, '$') && expander.GetMacroNames().empty() &&
                           fuzztokens::PromptsStandAlone(input.Field(kTemplate), promptMode);
    expander.SetUserPrompt(nullptr);
    return run;
}

void CheckLabels(const Run& run, PromptMode promptMode) {
    std::set<std::string> seen;
    for (const std::string& label : run.asked) {
        FUZZ_CHECK(EndsWith(label, kLabelEnd), "the label " + FuzzShow(label) + " does not end with \" :\"");
        const std::string prompt = label.substr(0, label.size() - kLabelEnd.size());
        FUZZ_CHECK(prompt.find('$') == std::string::npos,
                   "the prompt text " + FuzzShow(prompt) + " holds \"$\"");
        // Laid into lines, a prompt text with a line feed has no line to go into.
        FUZZ_CHECK(promptMode == PromptMode::Plain || prompt.find('\n') == std::string::npos,
                   "a prompt text with a line feed was asked in prompt mode 1: " + FuzzShow(prompt));
        FUZZ_CHECK(seen.insert(label).second, "the prompt " + FuzzShow(label) + " was asked twice");
    }
}

void CheckRun(const Run& run, const std::string& given, const std::vector<std::string>& names,
              PromptMode promptMode) {
    if (run.tooLarge) return;
    // Settings lines are no lines of the comment: the text is the template without them.
    const CTemplateText read(given);
    const std::string& text = read.Text();
    const std::string mode = " (prompt mode " + std::to_string(static_cast<int>(promptMode)) + ")";
    CheckLabels(run, promptMode);

    // User macros whose names all hold a "$" change nothing in a text without
    // one; when the names begin with "$", nothing that comes before the first
    // "$" of the text; and, when their names hold no line feed,
    // nothing after the line of its last "$".
    if (!EveryNameHolds(names, '$')) return;
    const std::size_t firstDollar = text.find('$');
    if (firstDollar == std::string::npos) {
        FUZZ_CHECK(run.output == text,
                   "a text without \"$\" came back changed" + mode + ": " + FuzzShow(run.output));
        FUZZ_CHECK(run.asked.empty(), "a text without \"$\" asked a prompt" + mode);
        return;
    }
    // A name such as "x$" can begin before the text's first "$".
    const bool namesBeginWithDollar = std::all_of(
        names.begin(), names.end(), [](const std::string& name) { return !name.empty() && name[0] == '$'; });
    FUZZ_CHECK(!namesBeginWithDollar || run.output.compare(0, firstDollar, text, 0, firstDollar) == 0,
               "the text before the first \"$\" changed" + mode + ": " + FuzzShow(run.output));
    const std::size_t lineEnd = text.find('\n', text.rfind('$'));
    if (!AnyHolds(names, '\n') && lineEnd != std::string::npos) {
        FUZZ_CHECK(EndsWith(run.output, text.substr(lineEnd + 1)),
                   "the lines after the last \"$\" changed" + mode + ": " + FuzzShow(run.output));
    }
    if (promptMode == PromptMode::InLines && !AnyHolds(names, '\n')) {
        FUZZ_CHECK(std::count(run.output.begin(), run.output.end(), '\n') >=
                       std::count(text.begin(), text.end(), '\n'),
                   "a line feed was lost" + mode + ": " + FuzzShow(run.output));
    }

    // Every prompt answered, where nothing put in can form a token anew: no
    // token that was asked is left.
    if (run.allAnswered && !run.answersHoldDollar && run.tokensStandAlone) {
        for (const std::string& label : run.asked) {
            const std::string token = kAskToUser + label.substr(0, label.size() - kLabelEnd.size()) + "$";
            FUZZ_CHECK(
                run.output.find(token) == std::string::npos,
                "the answered prompt " + FuzzShow(token) + " is left" + mode + ": " + FuzzShow(run.output));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFuzzInput input(data, size);

    CFakeHostTexts host;
    host.documentName = input.Field(kDocument);
    host.documentFullName = input.Field(kPath);
    host.selectionText = input.Field(kSelection);
    host.projectName = input.Field(kProject);
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    if (input.FieldCount() > kMacroFile) {
        CFuzzFile::Write("Macro.txt", input.Field(kMacroFile));
        expander.SetDirectory(CFuzzFile::Directory());
        FUZZ_CHECK(expander.LoadMacroFile("Macro.txt") == ReadStatus::Read, "the macro file was not read");
    }
    const std::vector<std::string>& names = expander.GetMacroNames();
    const std::string& text = input.Field(kTemplate);

    const Run inLines = ExpandOnce(expander, input, PromptMode::InLines);
    CheckRun(inLines, text, names, PromptMode::InLines);
    const Run plain = ExpandOnce(expander, input, PromptMode::Plain);
    CheckRun(plain, text, names, PromptMode::Plain);

    // Without prompts the two modes do the same.
    if (!inLines.tooLarge && !plain.tooLarge && inLines.asked.empty() && plain.asked.empty()) {
        FUZZ_CHECK(inLines.output == plain.output,
                   "without prompts the two modes differ: " + FuzzShow(inLines.output) + " and " +
                       FuzzShow(plain.output));
    }
    return 0;
}
