// Runs every folder of cases/ through the engine: template.txt (and, for a
// function comment, declaration.txt, with the argument lines before the
// prompts in arguments.txt when present) in, expected.txt out. case.txt gives the
// prompt mode, the host texts, the date and the prompts with their answers in
// the order they must be asked; Macro.txt, when present, is loaded as the user
// macro file and selection.txt, when present, is the raw selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/CFakeHostTexts.h"
#include "fixtures/CGoldenCase.h"
#include "CScriptedPrompt.h"
#include "TestSupport.h"
#include "tests/support/GoldenCases.h"
#include "clock/CFixedClock.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "macros/CMacroExpander.h"
#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

using coretest::ReadBytes;
using coretest::SameBytes;

namespace {

std::vector<std::string> CaseNames() {
    return fixtures::CGoldenCase::NamesIn(testsupport::SourcePath("tests/core/cases"));
}

// A key missing from case.txt leaves the default given here. The expander is handed a pointer to
// host, so the settings must stay alive as long as it is used.
struct CaseSettings {
    PromptMode promptMode = PromptMode::InLines;
    int day = 1, month = 1, year = 2000;
    CFakeHostTexts host;
    std::vector<std::pair<std::string, std::string>> answers;
};

// Just the exact texts "0" and "1" pass; a stray blank throws too, so that a mistyped case cannot
// quietly run in the default mode.
PromptMode PromptModeOf(const std::string& value) {
    if (value == "0") return PromptMode::Plain;
    if (value == "1") return PromptMode::InLines;
    throw std::runtime_error("mode is 0 or 1, not " + value);
}

CaseSettings ReadSettings(const std::string& caseDir) {
    const fixtures::CGoldenCase golden(caseDir);
    CaseSettings settings;
    for (const auto& [key, value] : golden.Settings()) {
        if (key == "mode")
            settings.promptMode = PromptModeOf(value);
        else if (key == "date")
            std::sscanf(value.c_str(), "%d/%d/%d", &settings.day, &settings.month, &settings.year);
        else if (key == "document")
            settings.host.documentName = value;
        else if (key == "path")
            settings.host.documentFullName = value;
        else if (key == "project")
            settings.host.projectName = value;
        else if (key != "selection")
            throw std::runtime_error("unknown key in case.txt: " + key);
    }
    settings.host.selectionText = golden.Selection();
    settings.answers = golden.Asks();
    return settings;
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, ExpandsToTheExpectedBytes) {
    const std::string caseDir = coretest::Join(testsupport::SourcePath("tests/core/cases"), GetParam());
    CaseSettings settings = ReadSettings(caseDir);
    CFixedClock clock(CalendarDate{settings.day, settings.month, settings.year});
    CScriptedPrompt prompt(settings.answers);
    CMacroExpander expander;
    // The expander is declared after the host, clock and prompt it points to, so it is destroyed
    // before them.
    expander.SetHostAccess(&settings.host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    // Must come before LoadMacroFile, which is given a bare file name and looks it up in this
    // directory.
    expander.SetDirectory(caseDir);
    if (coretest::FileExists(coretest::Join(caseDir, "Macro.txt"))) {
        ASSERT_EQ(ReadStatus::Read, expander.LoadMacroFile("Macro.txt"));
    }

    const std::string text = ReadBytes(coretest::Join(caseDir, "template.txt"));
    const std::string declarationFile = coretest::Join(caseDir, "declaration.txt");
    // The file's presence decides, not its content: an empty declaration.txt still takes the
    // function comment path.
    const bool function = coretest::FileExists(declarationFile);
    const std::string declaration = function ? ReadBytes(declarationFile) : std::string();
    if (function) {
        ASSERT_EQ(PromptMode::InLines, settings.promptMode)
            << "a function comment lays its prompts into lines";
        const std::string argumentsFile = coretest::Join(caseDir, "arguments.txt");
        if (coretest::FileExists(argumentsFile)) {
            EXPECT_TRUE(
                SameBytes(ReadBytes(argumentsFile), expander.ExpandFunctionArguments(text, declaration)))
                << "argument lines";
        }
    }
    const std::string result = coretest::FinishWithin(std::chrono::seconds(20), "Expand", [&] {
        return function ? expander.ExpandFunctionComment(text, declaration)
                        : expander.Expand(text, settings.promptMode);
    });
    const std::string expected = ReadBytes(coretest::Join(caseDir, "expected.txt"));
    EXPECT_TRUE(SameBytes(expected, result));
    // Catches a question asked twice, left out or asked in another order even when the resulting
    // bytes are right.
    EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked())) << "labels asked";
}

// A case's expected box recognised, with the text that follows it: a
// function comment's declaration, or any line.
struct RecognisedCase {
    CaseSettings settings;
    std::string templateText, expected, declaration;
    CMacroExpander macros;
    RecognisedComment found;
    bool recognised = false;

    explicit RecognisedCase(const std::string& caseDir)
        : settings(ReadSettings(caseDir)),
          templateText(ReadBytes(coretest::Join(caseDir, "template.txt"))),
          expected(ReadBytes(coretest::Join(caseDir, "expected.txt"))) {
        macros.SetDirectory(caseDir);
        if (coretest::FileExists(coretest::Join(caseDir, "Macro.txt"))) macros.LoadMacroFile("Macro.txt");
        const std::string declarationFile = coretest::Join(caseDir, "declaration.txt");
        if (coretest::FileExists(declarationFile)) declaration = ReadBytes(declarationFile);
        CCommentRecogniser recogniser(macros.GetMacroNames(), macros.GetMacroValues());
        // A value with a line break in it is found where it is given as today's.
        recogniser.SetHostHints(std::string(), std::string(), text::Trim(settings.host.selectionText),
                                std::string());
        // The box is followed by code, as in a source file, so that the length check below can
        // show that recognition stops at the end of the box.
        const std::string after = declaration.empty() ? std::string("int Next();\n") : declaration + "\n";
        recognised = recogniser.Recognise(templateText, expected + after, settings.promptMode, found);
    }
};

std::string CaseDir(const std::string& name) {
    return coretest::Join(testsupport::SourcePath("tests/core/cases"), name);
}

// The expected box, with the text that follows it, is found again with the
// values it was made with: the host texts and the date its template holds,
// the user macros, and the answers to its prompts.
TEST_P(GoldenCase, IsRecognisedWithTheValuesItWasMadeWith) {
    RecognisedCase c(CaseDir(GetParam()));
    const CaseSettings& settings = c.settings;
    const RecognisedComment& found = c.found;
    ASSERT_TRUE(c.recognised);
    EXPECT_EQ(found.length, c.expected.size());
    // Answers are stored under the text PromptTextOf makes of a label, so the label from case.txt
    // is converted before the lookup. A prompt that was not recovered makes at() throw, which
    // fails the test.
    for (const auto& asked : settings.answers)
        EXPECT_EQ(found.values.answers.at(prompts::PromptTextOf(asked.first)), asked.second) << asked.first;
    const std::pair<const char*, std::string> hostTexts[] = {
        {"$FILENAME$", settings.host.documentName},
        {"$FILENAMEWPATH$", settings.host.documentFullName},
        {"$SELECTION$", text::Trim(settings.host.selectionText)},
        {"$PROJECT$", settings.host.projectName},
    };
    for (const auto& host : hostTexts) {
        // A text the template does not name leaves no trace in the box to recover. The closing
        // dollar keeps "$FILENAME$" from matching inside "$FILENAMEWPATH$".
        if (c.templateText.find(host.first) == std::string::npos) continue;
        EXPECT_EQ(found.values.builtIns.at(host.first), host.second) << host.first;
    }
    for (std::size_t i = 0; i < c.macros.GetMacroNames().size(); ++i) {
        const std::string& name = c.macros.GetMacroNames()[i];
        if (c.templateText.find(name) == std::string::npos) continue;
        EXPECT_EQ(found.values.userMacros.at(name), c.macros.GetMacroValues()[i]) << name;
    }
}

// Written again on the day it was made, for the declaration it was made
// for, the box comes back byte for byte and nothing is asked.
TEST_P(GoldenCase, IsWrittenAgainAsItStood) {
    RecognisedCase c(CaseDir(GetParam()));
    ASSERT_TRUE(c.recognised);
    CFixedClock clock(CalendarDate{c.settings.day, c.settings.month, c.settings.year});
    // No answers are scripted: the prompt texts must come from the recognised values.
    CScriptedPrompt prompt(std::vector<std::pair<std::string, std::string>>{});
    CMacroExpander expander;
    expander.SetMacros(c.macros.GetMacroNames(), c.macros.GetMacroValues());
    CCommentUpdate update(expander, &c.settings.host, &prompt, &clock);
    const std::string written = update.Write(c.templateText, c.settings.promptMode, c.found, c.declaration);
    EXPECT_TRUE(SameBytes(c.expected, written));
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(update.DroppedArguments().empty());
}

// The folder name becomes part of the test name, for which GoogleTest accepts only letters, digits
// and underscores, so case folders must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A shortened list would otherwise just mean that fewer tests run, with no failure.
TEST(GoldenCases, AreFound) {
    EXPECT_GE(CaseNames().size(), 5u)
        << "no case folders under " << testsupport::SourcePath("tests/core/cases");
}

}  // namespace
