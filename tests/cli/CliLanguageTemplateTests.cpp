// The shipped templates of each language, through the program: each folder
// of language_cases/ holds a real file of a language (input.txt), the
// text a command writes into it from defaults/CommTemp.txt (expected.txt:
// the comment, and the declaration it describes), and case.txt, which names
// the document, the command and its place, the line where the comment
// stands in the document and how many lines of the input the text takes the
// place of, the answers, and where update finds the comment again. The document with the
// comment in it is then updated (nothing changes, nothing is asked) and
// checked (nothing is stale, but for the file comment once the file is
// moved).
#include <gtest/gtest.h>

#include <sstream>

#include "CCliTestBase.h"
#include "fixtures/CGoldenCase.h"
#include "tests/support/GoldenCases.h"

namespace {

using testsupport::SourceFile;
using testsupport::SourcePath;

// The folder the documents are named in. The Windows build names them in a
// folder of its own of the same length, so that the boxes are laid alike.
const char kFolder[] = "/home/ann/source/";
#ifdef _WIN32
const char kFolderHere[] = "C:\\Users\\ann\\src\\";
#else
const char kFolderHere[] = "/home/ann/source/";
#endif

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct LanguageCase {
    std::string document;
    std::vector<std::string> command;  // with its place
    int line = 0;                      // of the comment's first line in the document
    int lines = 0;                     // of the input that the command's text takes the place of
    std::vector<std::string> update;   // the place update is given
    std::vector<std::string> answers;  // PROMPT=ANSWER

    static LanguageCase Read(const std::string& text) {
        LanguageCase c;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::size_t colon = line.find(": ");
            if (colon == std::string::npos) throw std::runtime_error("no 'key: value' in '" + line + "'");
            const std::string key = line.substr(0, colon);
            const std::string value = line.substr(colon + 2);
            if (key == "document") {
                c.document = value;
            } else if (key == "command") {
                c.command = Words(value);
            } else if (key == "line") {
                c.line = std::stoi(value);
            } else if (key == "lines") {
                c.lines = std::stoi(value);
            } else if (key == "update") {
                c.update = Words(value);
            } else if (key == "answer") {
                c.answers.push_back(value);
            } else {
                throw std::runtime_error("unknown key '" + key + "'");
            }
        }
        return c;
    }
};

class CliLanguageTemplates : public CCliTestBase {
protected:
    // The command with the shipped files, today fixed, and the case's
    // answers where they are wanted (update has its answers in the comment).
    ChildResult Tavelin(const std::vector<std::string>& command, const LanguageCase& c,
                        const std::string& document, bool answered,
                        const std::string& name = std::string()) const {
        std::vector<std::string> args = {command.front(),
                                         "--templates",
                                         SourcePath("defaults/CommTemp.txt"),
                                         "--macros",
                                         SourcePath("defaults/Macro.txt"),
                                         "--date",
                                         "22/12/2026",
                                         "--project",
                                         "Translator",
                                         "--document",
                                         kFolderHere + (name.empty() ? c.document : name),
                                         "--document-text",
                                         document};
        if (command.front() != "check") args.insert(args.end(), {"--eol", "lf", "--no-input", "--strict"});
        args.insert(args.end(), command.begin() + 1, command.end());
        if (answered) {
            for (const std::string& answer : c.answers) args.insert(args.end(), {"--answer", answer});
        }
        return Run(args);
    }
};

TEST_F(CliLanguageTemplates, EachLanguageGetsItsComments) {
    const std::vector<std::string> names =
        fixtures::CGoldenCase::NamesIn(SourcePath("tests/cli/language_cases"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folder = "tests/cli/language_cases/" + name + "/";
        const LanguageCase c = LanguageCase::Read(SourceFile(folder + "case.txt"));
        const std::string input = SourceFile(folder + "input.txt");
        const std::string expected = SourceFile(folder + "expected.txt");

        const ChildResult written = Tavelin(c.command, c, Write(name + ".input", input), true);
        ASSERT_EQ(0, written.exitCode) << written.err;
        EXPECT_BYTES(expected, Replaced(written.out, kFolderHere, kFolder));

        // The document with the text in place of the lines the case names
        // (its path as this build names it).
        const auto startOf = [&](int line) {
            std::size_t at = 0;
            for (int k = 1; k < line; ++k) at = input.find('\n', at) + 1;
            return at;
        };
        const std::string document =
            input.substr(0, startOf(c.line)) + written.out + input.substr(startOf(c.line + c.lines));
        const std::string path = Write(name + ".document", document);
        std::vector<std::string> update = {"update"};
        update.insert(update.end(), c.update.begin(), c.update.end());
        const ChildResult updated = Tavelin(update, c, path, false);
        ASSERT_EQ(0, updated.exitCode) << updated.err;
        EXPECT_BYTES(expected, Replaced(updated.out, kFolderHere, kFolder));

        const ChildResult checked = Tavelin({"check"}, c, path, false);
        EXPECT_EQ(0, checked.exitCode) << checked.out << checked.err;
        // Found and compared in its language: moved, its file comment is stale.
        if (c.command.front() == "file") {
            const ChildResult renamed = Tavelin({"check"}, c, path, false, "moved/" + c.document);
            EXPECT_EQ(1, renamed.exitCode) << renamed.out << renamed.err;
            EXPECT_NE(std::string::npos,
                      renamed.out.find(":" + std::to_string(c.line) + ": file comment: the path '"))
                << renamed.out;
        }
    }
}

}  // namespace
