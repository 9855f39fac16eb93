// The language of a document: from --language, else from its file's name;
// C and C++ where neither tells. It decides how the declaration of a function
// comment is read, and which lines --declaration selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"
#include "tests/support/RealDeclarations.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
const layout::Measure kMeasure = layout::Measure::Bytes;  // tavelin.exe counts bytes of the code page
#else
// Has to be the measure the program itself pads with. The tests build the expected box here and
// compare it byte for byte with the child's output, so a wrong measure shows wherever a text's
// bytes and columns differ.
const layout::Measure kMeasure = layout::Measure::DisplayColumns;
#endif

// The comment of the wide box for these arguments.
std::string CommentFor(const std::vector<std::string>& arguments) {
    return testsupport::WideFunctionComment(arguments, kMeasure);
}

// Function writes the templates, macros and answers files anew on each call and leaves them in
// place. AnUpdateAsksOnlyTheNewParameter relies on that: its update run names the CommTemp.txt and
// Macro.txt that the Function call before it wrote.
class CliLanguage : public CCliTestBase {
protected:
    // function with the wide box, each of the arguments answered; --strict
    // fails the run where it asks for another.
    ChildResult Function(std::vector<std::string> args, const std::vector<std::string>& arguments,
                         const std::string& input = std::string()) const {
        std::string answers;
        // One line per argument, with the answer chosen by position: for {"text", "strict"} the
        // file answers text_ARGUMENT with answer 0 and strict_ARGUMENT with answer 1. An argument
        // the program should not have found has no line here, which --strict turns into a failure,
        // while one it missed shows in the comparison with CommentFor.
        for (std::size_t k = 0; k < arguments.size(); ++k)
            answers += arguments[k] + "_ARGUMENT=" + testsupport::AnswerForArgument(k) + "\n";
        const std::string templates = Write(
            "CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\n");
        // The command has to come first, so the fixed options go in front of what the test passed.
        // The test's own options and paths keep their order at the end.
        args.insert(args.begin(), {"function", "--templates", templates, "--macros", Write("Macro.txt", ""),
                                   "--answers", Write("answers.txt", answers), "--strict", "--eol", "keep"});
        return Run(args, input);
    }
};

// The declaration is picked so that the two readings cannot be confused: read as C it gives the
// single argument str, read as Python it gives text and strict, with self and the bare * left out.
// The wrong reading therefore asks a prompt that the answers file lacks.
TEST_F(CliLanguage, TheFileNameTellsHowTheDeclarationIsRead) {
    const std::string declaration = "def parse(self, text: str, *, strict: bool = False) -> int:\n";
    Write("parse.txt", declaration);
    Write("parse.py", declaration);
    // As C and C++, the parameter without its first word; as Python, the names.
    const std::vector<std::string> asC = {"str"};
    // Without -i the commented document goes to standard output and the file stays as written.
    // That is why parse.txt and parse.py can serve again in the runs further down.
    const ChildResult c = Function({"--lines", "1", PathOf("parse.txt")}, asC);
    ASSERT_EQ(0, c.exitCode) << c.err;
    EXPECT_BYTES(CommentFor(asC) + declaration, c.out);

    const std::vector<std::string> asPython = {"text", "strict"};
    const ChildResult python = Function({"--lines", "1", PathOf("parse.py")}, asPython);
    ASSERT_EQ(0, python.exitCode) << python.err;
    EXPECT_BYTES(CommentFor(asPython) + declaration, python.out);

    // --document names the selection's file; --language wins over the name, also as an editor names it.
    const ChildResult named = Function({"--document", PathOf("parse.py")}, asPython, declaration);
    // The declaration arrives on standard input here, so the path after --document gives only a
    // name to tell the language by. The next run has no name at all and depends on --language
    // alone.
    EXPECT_BYTES(CommentFor(asPython) + declaration, named.out);
    const ChildResult told = Function({"--language", "Python"}, asPython, declaration);
    EXPECT_BYTES(CommentFor(asPython) + declaration, told.out);
    const ChildResult mode =
        Function({"--language", "python-ts-mode", "--lines", "1", PathOf("parse.txt")}, asPython);
    EXPECT_BYTES(CommentFor(asPython) + declaration, mode.out);
    // The reverse of the run above: a .py file read as C gives str again, so the option wins in
    // both directions.
    const ChildResult overridden = Function({"--language", "c", "--lines", "1", PathOf("parse.py")}, asC);
    EXPECT_BYTES(CommentFor(asC) + declaration, overridden.out);
}

TEST_F(CliLanguage, EachDocumentOfARunIsReadInItsOwnLanguage) {
    const std::string rust = "fn add(&self, a: u32,\n       b: u32) -> u32 {\n    a + b\n}\n";
    const std::string go = "func Add(a,\n\tb int) int {\n\treturn a + b\n}\n";
    Write("b.rs", rust);
    Write("a.go", go);
    const ChildResult result =
        Function({"-i", "--declaration", "2", PathOf("b.rs"), PathOf("a.go")}, {"a", "b"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES(CommentFor({"a", "b"}) + rust, Read("b.rs"));
    EXPECT_BYTES(CommentFor({"a", "b"}) + go, Read("a.go"));
}

// A parameter added to the declaration: the update keeps each description
// by its argument's name and asks only the new one, in each language.
TEST_F(CliLanguage, AnUpdateAsksOnlyTheNewParameter) {
    // The arguments before the change are not stored: the test takes them as all but the last
    // entry. A new row therefore needs at least one argument, with the added one at the end.
    struct UpdateCase {
        std::string file, before, after;
        std::vector<std::string> arguments;  // after, the new one last
    };
    const UpdateCase cases[] = {
        {"parse.py",
         "def parse(self, text, *, strict=False):\n",
         "def parse(self, text,\n          *, strict=False, **options):\n",
         {"text", "strict", "**options"}},
        {"parse.go",
         "func Parse(text string, strict bool) error {\n",
         "func Parse(text string, strict bool, depth int) error {\n",
         {"text", "strict", "depth"}},
        {"parse.rs",
         "fn parse(&self, text: &str) -> Tree {\n",
         "fn parse(&self, text: &str, depth: u32) -> Tree {\n",
         {"text", "depth"}},
        {"Parser.java",
         "public Tree parse(final String text) {\n",
         "public Tree parse(final String text, int depth) {\n",
         {"text", "depth"}},
        {"Parser.cs",
         "public Tree Parse(string text) {\n",
         "public Tree Parse(string text, int depth = 0) {\n",
         {"text", "depth"}},
        {"parse.ts",
         "export function parse(text: string): Tree {\n",
         "export function parse(text: string, ...rest: string[]): Tree {\n",
         {"text", "...rest"}},
    };
    for (const UpdateCase& c : cases) {
        const std::vector<std::string> before(c.arguments.begin(), c.arguments.end() - 1);
        const std::string path = Write(c.file, c.before);
        // First the old declaration gets its comment, answered for the old arguments only. The
        // assertions below stop the test if that fails, since the update would then start from a
        // wrong file.
        const ChildResult written = Function({"-i", "--declaration", "1", path}, before);
        ASSERT_EQ(0, written.exitCode) << c.file << ": " << written.err;
        const std::string comment = CommentFor(before);
        ASSERT_TRUE(testsupport::SameBytes(comment + c.before, Read(c.file))) << c.file;

        // Plays the part of someone editing the code: the new declaration stands under the comment
        // that still describes the old one.
        Write(c.file, comment + c.after);
        // The number of the declaration's last line, counted as the lines of the comment plus
        // those of the declaration. Under a comment of n lines, parse.py gives n + 2, as its new
        // declaration takes two lines, and the other rows give n + 1. For parse.py the update must
        // thus find the declaration from a line other than its first.
        const std::string last = std::to_string(std::count(comment.begin(), comment.end(), '\n') +
                                                std::count(c.after.begin(), c.after.end(), '\n'));
        // The answer's number is the new argument's position, so that it equals what CommentFor
        // expects there: depth in parse.go is third and gets answer 2. It is the only answer
        // passed, and with --strict and --no-input a prompt for an argument already described
        // would fail the run.
        const std::string answer =
            c.arguments.back() + "_ARGUMENT=" + testsupport::AnswerForArgument(c.arguments.size() - 1);
        const ChildResult updated =
            Run({"update", "-i", "--declaration", last, "--templates", PathOf("CommTemp.txt"), "--macros",
                 PathOf("Macro.txt"), "--strict", "--no-input", "--answer", answer, path});
        ASSERT_EQ(0, updated.exitCode) << c.file << ": " << updated.err;
        EXPECT_TRUE(testsupport::SameBytes(CommentFor(c.arguments) + c.after, Read(c.file))) << c.file;
    }
}

// A usage error ends with status 2 and prints nothing to standard output, although a document was
// given on standard input. The search text stops after python, so languages can be added to the
// end of the message's list without breaking the test.
TEST_F(CliLanguage, AnUnknownLanguageIsAUsageError) {
    const ChildResult unknown = Function({"--language", "cobol"}, {}, "PROCEDURE DIVISION.\n");
    EXPECT_EQ(2, unknown.exitCode);
    EXPECT_NE(
        std::string::npos,
        unknown.err.find("tavelin: --language 'cobol' names no language; the languages are c, cpp, python,"))
        << unknown.err;
    EXPECT_EQ("", unknown.out);

    // A valid language is used on purpose, so that the refusal can only come from pairing the
    // option with a check of a folder. ABufferIsCheckedAsTheLanguageItsEditorNames shows check
    // taking --language where the text of one document is given.
    const ChildResult check = Run({"check", "--language", "python", m_folder});
    EXPECT_EQ(2, check.exitCode);
    EXPECT_NE(std::string::npos, check.err.find("--language does not go with check")) << check.err;
}

// A templates file with sections for some languages, beside the plain ones.
const char kSectionedTemplates[] =
    "[FILE COMMENT]/* File: $FILENAME$ */\n[~FILE COMMENT]\n"
    "[FILE COMMENT python, sh, make]# File: $FILENAME$\n[~FILE COMMENT python, sh, make]\n"
    "[FILE COMMENT xml html]<!-- File: $FILENAME$ -->\n[~FILE COMMENT xml html]\n"
    "[FILE COMMENT go, rust, ruby]// File: $FILENAME$\n[~FILE COMMENT go, rust, ruby]\n"
    "[CHANGELOG COMMENT]// Changed: $ASKTOUSERWhat$\n[~CHANGELOG COMMENT]\n"
    "[CHANGELOG COMMENT lua]-- Changed: $ASKTOUSERWhat$\n[~CHANGELOG COMMENT lua]\n";

// $FILENAME$ gives the name padded to the macro's width, as in a box.
class CliLanguageSections : public CCliTestBase {
protected:
    ChildResult Comment(const std::string& command, std::vector<std::string> args,
                        const std::string& input = std::string()) const {
        // The sectioned templates are written again on every call, so a test that needs other ones
        // in CommTemp.txt has to call Run itself, as
        // ALanguageWithoutItsTemplateFailsItsDocumentsAlone does.
        args.insert(args.begin(), {command, "--templates", Write("CommTemp.txt", kSectionedTemplates),
                                   "--macros", Write("Macro.txt", ""), "--no-input"});
        // Only the changelog templates hold a prompt, and --no-input leaves nobody to answer it.
        // The answer goes in at position 1, behind the command, which must stay first.
        if (command == "changelog") args.insert(args.begin() + 1, {"--answer", "What=x"});
        return Run(args, input);
    }
};

// The section of the document's language, by its file's name or --language
// (as the editors name it), else the plain one.
TEST_F(CliLanguageSections, TheDocumentsLanguageChoosesTheSection) {
    // The spaces follow from the macro's width: $FILENAME$ takes 10 columns, so main.c gets 4
    // spaces and then the template's own one before the closing sign. At the end of a line the
    // padding is dropped, as in "# File: tool.py". The last row shows the fallback: tool.py is
    // Python, but only lua has a changelog section of its own, so the plain one is used.
    const struct {
        std::string command;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"file", {"--document", "tool.py"}, "# File: tool.py\n"},
        {"file", {"--document", "Makefile"}, "# File: Makefile\n"},
        {"file", {"--document", "main.c"}, "/* File: main.c     */\n"},
        {"file", {"--document", "notes.txt"}, "/* File: notes.txt  */\n"},
        {"file", {"--document", "notes.txt", "--language", "shellscript"}, "# File: notes.txt\n"},
        {"file", {"--document", "tool.py", "--language", "cpp"}, "/* File: tool.py    */\n"},
        {"file", {"--document", "site.xhtml"}, "<!-- File: site.xhtml -->\n"},
        {"file", {"--document", "lib.rs"}, "// File: lib.rs\n"},
        {"changelog", {"--document", "init.lua"}, "-- Changed: x\n"},
        {"changelog", {"--document", "tool.py"}, "// Changed: x\n"},
    };
    for (const auto& c : cases) {
        const ChildResult result = Comment(c.command, c.args);
        ASSERT_EQ(0, result.exitCode) << Visible(c.args.back()) << ": " << result.err;
        EXPECT_BYTES(c.expected, result.out);
        EXPECT_EQ("", result.err);
    }
}

// The documents of one in-place run, each with the templates of its own
// language.
TEST_F(CliLanguageSections, EachDocumentOfARunTakesItsLanguagesTemplates) {
    Write("a.py", "x = 1\n");
    Write("b.c", "int x;\n");
    Write("c.lua", "x = 1\n");
    Write("d.sh", "echo\n");
    // Of these four languages only lua has a changelog section, so the Python and shell files get
    // the plain // line, even though that is no comment in them. The file comments added next do
    // differ by language, and they go above these lines.
    const ChildResult run = Comment(
        "changelog", {"-i", "--at", "1", PathOf("a.py"), PathOf("b.c"), PathOf("c.lua"), PathOf("d.sh")});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_BYTES("// Changed: x\nx = 1\n", Read("a.py"));
    EXPECT_BYTES("// Changed: x\nint x;\n", Read("b.c"));
    EXPECT_BYTES("-- Changed: x\nx = 1\n", Read("c.lua"));
    const ChildResult files = Comment("file", {"-i", PathOf("b.c"), PathOf("a.py"), PathOf("d.sh")});
    ASSERT_EQ(0, files.exitCode) << files.err;
    EXPECT_BYTES("/* File: b.c        */\n// Changed: x\nint x;\n", Read("b.c"));
    EXPECT_BYTES("# File: a.py\n// Changed: x\nx = 1\n", Read("a.py"));
    EXPECT_BYTES("# File: d.sh\n// Changed: x\necho\n", Read("d.sh"));
    // A second run finds each file's comment, in its language, and adds nothing.
    const ChildResult again = Comment("file", {"-i", PathOf("a.py"), PathOf("b.c")});
    ASSERT_EQ(0, again.exitCode) << again.err;
    EXPECT_BYTES("/* File: b.c        */\n// Changed: x\nint x;\n", Read("b.c"));
    EXPECT_BYTES("# File: a.py\n// Changed: x\nx = 1\n", Read("a.py"));
    // --language gives every document of the run the same.
    const ChildResult told = Comment("file", {"-i", "--add-always", "--language", "python", PathOf("b.c")});
    ASSERT_EQ(0, told.exitCode) << told.err;
    EXPECT_EQ(0u, Read("b.c").find("# File: b.c\n")) << Read("b.c");
}

// A language whose section is not closed fails its documents alone.
TEST_F(CliLanguageSections, ALanguageWithoutItsTemplateFailsItsDocumentsAlone) {
    const std::string templates =
        Write("CommTemp.txt",
              "[FILE COMMENT]// $ASKTOUSERWhy$ plain\n[~FILE COMMENT]\n"
              "[FILE COMMENT python]# $ASKTOUSERWhy$ python\n[~FILE COMMENT python]\n"
              "[FILE COMMENT lua]-- never closed\n");
    Write("a.c", "int x;\n");
    Write("b.py", "x = 1\n");
    Write("c.lua", "x = 1\n");
    // The run ends with status 1 because of c.lua, yet the two other documents are written. c.lua
    // keeps its bytes and does not fall back to the plain section, and the message names the
    // section at fault.
    const ChildResult run = Run({"file", "--templates", templates, "--macros", Write("Macro.txt", ""), "-i",
                                 "--answer", "Why=because", PathOf("a.c"), PathOf("b.py"), PathOf("c.lua")});
    EXPECT_EQ(1, run.exitCode) << run.err;
    // $ASKTOUSERWhy$ is 14 columns wide, so the 7 letters of the answer are followed by 7 spaces
    // of padding and the template's own space.
    EXPECT_BYTES("// because        plain\nint x;\n", Read("a.c"));
    EXPECT_BYTES("# because        python\nx = 1\n", Read("b.py"));
    EXPECT_BYTES("x = 1\n", Read("c.lua"));
    EXPECT_NE(std::string::npos, run.err.find("[FILE COMMENT lua]")) << run.err;
}

// An unknown name in a section's heading does not spoil the templates file: the run succeeds with
// a warning, and tool.py gets the plain section because none is left for python. With --strict the
// same arguments end with status 1.
TEST_F(CliLanguageSections, ANameThatIsNoLanguageIsWarnedOf) {
    const std::string templates = Write("CommTemp.txt",
                                        "[FILE COMMENT]// plain\n[~FILE COMMENT]\n"
                                        "[FILE COMMENT pyhton]# typed wrong\n[~FILE COMMENT pyhton]\n");
    const std::vector<std::string> args = {
        "file", "--templates", templates, "--macros", Write("Macro.txt", ""), "--document", "tool.py"};
    const ChildResult result = Run(args);
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("// plain\n", result.out);
    EXPECT_NE(std::string::npos, result.err.find("warning: 'pyhton' in [FILE COMMENT pyhton] of '" +
                                                 templates + "' is no language tavelin knows"))
        << result.err;
    std::vector<std::string> strict = args;
    strict.push_back("--strict");
    EXPECT_EQ(1, Run(strict).exitCode);
}

// The lines a file comment goes after, where it is added and where update
// finds it again; a C or C++ file keeps its comment at line 1.
TEST_F(CliLanguageSections, AFileCommentGoesWhereTheLanguageAllowsIt) {
    // Each document is top + rest, and the comment belongs between them. The rows mark the limits
    // of what stays in front: a Python coding line counts within the first two lines but not on
    // the third, an ordinary comment does not count, an XML declaration may span lines, and Go
    // build constraints keep the blank line after them. The #![ that opens lib.rs is an attribute,
    // not a script line. The row with \r\n expects the comment to take the document's line ends.
    const struct {
        std::string file, top, rest, comment;
    } cases[] = {
        {"tool.py", "#!/usr/bin/env python3\n", "import os\n", "# File: tool.py\n"},
        {"tool.py", "#!/usr/bin/python\r\n# -*- coding: latin-1 -*-\r\n", "x = 1\r\n", "# File: tool.py\r\n"},
        {"tool.py", "# vim: set fileencoding=utf-8 :\n", "x = 1\n", "# File: tool.py\n"},
        {"tool.py", "", "# just a comment\nx = 1\n", "# File: tool.py\n"},
        {"run.sh", "#!/bin/sh\n# -*- mode: sh -*-\n", ":\n", "# File: run.sh\n"},
        {"tool.py", "#!/usr/bin/python\n# coding=utf-8\n", "# -*- third -*-\n", "# File: tool.py\n"},
        {"Rakefile", "# encoding: utf-8\n", "task :x\n", "// File: Rakefile\n"},
        {"feed.xml", "<?xml version=\"1.0\"\n     encoding=\"UTF-8\"?>\n", "<feed/>\n",
         "<!-- File: feed.xml   -->\n"},
        {"index.html", "<!DOCTYPE html>\n", "<html></html>\n", "<!-- File: index.html -->\n"},
        {"main.go", "//go:build linux && !cgo\n// +build linux,!cgo\n\n", "package main\n",
         "// File: main.go\n"},
        {"main.go", "", "// Package main runs.\npackage main\n", "// File: main.go\n"},
        {"lib.rs", "", "#![allow(dead_code)]\nfn f() {}\n", "// File: lib.rs\n"},
        {"main.rs", "#!/usr/bin/env run-cargo-script\n", "fn main() {}\n", "// File: main.rs\n"},
        {"main.c", "", "#!not a script\nint x;\n", "/* File: main.c     */\n"},
    };
    for (const auto& c : cases) {
        // Several rows share the name tool.py, so the file is written afresh for each one and
        // nothing is left over from the row before.
        const std::string path = Write(c.file, c.top + c.rest);
        const ChildResult added = Comment("file", {path});
        ASSERT_EQ(0, added.exitCode) << c.file << ": " << added.err;
        const std::string expected = c.top + c.comment + c.rest;
        EXPECT_BYTES(expected, added.out) << c.file;
        // As the editors ask, and in place; a second run finds the comment and adds nothing.
        const ChildResult atOne = Comment("file", {"--at", "1", "-i", path});
        ASSERT_EQ(0, atOne.exitCode) << c.file << ": " << atOne.err;
        EXPECT_BYTES(expected, Read(c.file));
        ASSERT_EQ(0, Comment("file", {"-i", path}).exitCode);
        EXPECT_BYTES(expected, Read(c.file)) << c.file;
        const ChildResult updated = Comment("update", {"-i", path});
        ASSERT_EQ(0, updated.exitCode) << c.file << ": " << updated.err;
        EXPECT_BYTES(expected, Read(c.file)) << c.file;
        const std::string line = std::to_string(std::count(c.top.begin(), c.top.end(), '\n') + 1);
        EXPECT_NE(std::string::npos, updated.err.find("the file comment (lines " + line + "-" + line + ")"))
            << updated.err;
    }
}

// The script line has no line end, so there is no line after it to put the comment on. The program
// reports this with status 1 and leaves the file's bytes as they were.
TEST_F(CliLanguageSections, AFileThatEndsInItsFirstLineKeepsIt) {
    const std::string path = Write("run.sh", "#!/bin/sh");
    const ChildResult result = Comment("file", {"-i", path});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_NE(std::string::npos,
              result.err.find("ends in its line 1, which must stay in front of a file comment"))
        << result.err;
    EXPECT_BYTES("#!/bin/sh", Read("run.sh"));
}

// check and update --all over a tree, with the shipped templates: each file
// with the templates of its language and its declarations read as that
// language's; a folder gives the files of the languages with templates of
// their own besides C and C++.
TEST_F(CliLanguageSections, ATreeIsCheckedInTheLanguageOfEachFile) {
    const std::vector<std::string> stores = {"--templates", testsupport::SourcePath("defaults/CommTemp.txt"),
                                             "--macros", testsupport::SourcePath("defaults/Macro.txt")};
    // Puts the shipped templates and macros right behind the command, so the calls below list only
    // what differs. The arguments are taken by value, which leaves the caller's list unchanged.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin() + 1, stores.begin(), stores.end());
        return Run(args);
    };
    Write("tree/old.py", "#!/usr/bin/env python3\n\n\ndef read(self, path, *, strict=False):\n    pass\n");
    Write("tree/GNUmakefile", "all:\n\ttrue\n");
    Write("tree/old.c", "int main(void);\n");
    Write("tree/notes.txt", "notes\n");
    for (const char* file : {"old.py", "GNUmakefile", "old.c", "notes.txt"})
        ASSERT_EQ(0, run({"file", "-i", PathOf("tree/" + std::string(file)), "--answer",
                          "Purpose of this file=Reads tables."})
                         .exitCode);
    const ChildResult function =
        run({"function", "-i", "--declaration", "14", PathOf("tree/old.py"), "--answer",
             "What the function does=Reads one.", "--answer", "path_ARGUMENT=the file", "--answer",
             "strict_ARGUMENT=fail early", "--answer", "Return value=the rows"});
    ASSERT_EQ(0, function.exitCode) << function.err;
    // Renamed, and the function gains a parameter.
    fs::rename(PathOf("tree/old.py"), PathOf("tree/tool.py"));
    fs::rename(PathOf("tree/GNUmakefile"), PathOf("tree/Makefile"));
    fs::rename(PathOf("tree/notes.txt"), PathOf("tree/readme.txt"));
    std::string python = Read("tree/tool.py");
    // 12 is the length of strict=False. The search takes the first match in the file, so the
    // comments above the function must not contain that text.
    python.replace(python.find("strict=False"), 12, "strict=False, depth=0");
    Write("tree/tool.py", python);

    const std::string tree = PathOf("tree");
    // Builds the line that check prints for a file whose comment still holds its old name and
    // path. The line number differs by file: 1 in the Makefile, but 2 in tool.py, where the script
    // line stays on top.
    const auto renamed = [&](const std::string& file, int line, const std::string& was,
                             const std::string& is) {
        return PathOf("tree/" + file) + ":" + std::to_string(line) + ": file comment: the file name '" + was +
               "' is now '" + is + "', the path '" + PathOf("tree/" + was) + "' is now '" +
               PathOf("tree/" + is) + "'\n";
    };
    const ChildResult checked = run({"check", "--missing=all", tree});
    EXPECT_EQ(1, checked.exitCode) << checked.err;
    EXPECT_BYTES(renamed("Makefile", 1, "GNUmakefile", "Makefile") + PathOf("tree/old.c") +
                     ":11: 'main' has no function comment\n" + renamed("tool.py", 2, "old.py", "tool.py") +
                     PathOf("tree/tool.py") + ":14: function comment of 'read': 'depth' has no line\n",
                 checked.out);

    const ChildResult updated = run({"update", "--all", "--no-input", tree});
    EXPECT_EQ(0, updated.exitCode) << updated.err;
    // The three are the file comments of Makefile and tool.py and the function comment of read.
    // old.c needs no update, and readme.txt is left out again, which is why the --ext run at the
    // end still finds it stale.
    EXPECT_NE(std::string::npos, updated.err.find("updated 3 comments in 2 files")) << updated.err;
    EXPECT_NE(std::string::npos, Read("tree/tool.py").find("##             depth  :     "));
    // Passes although depth has a line without a description and main still has no function
    // comment: this call does not ask for missing comments.
    EXPECT_EQ(0, run({"check", tree}).exitCode);
    // --ext chooses the files instead: the text file's C comment is stale.
    const ChildResult text = run({"check", "--ext", "txt", tree});
    EXPECT_EQ(1, text.exitCode);
    EXPECT_BYTES(renamed("readme.txt", 1, "notes.txt", "readme.txt"), text.out);
}

// An editor's buffer is checked as the language it names; a file type that
// is no language leaves it to the buffer's name, as a comment command does.
TEST_F(CliLanguageSections, ABufferIsCheckedAsTheLanguageItsEditorNames) {
    // The comment names old.py while the buffer is called tool, so check can only find it stale
    // where it reads the # line as a file comment, which takes the python section.
    const std::string stale = "# File: old.py    \nx = 1\n";
    const std::string buffer = Write("buffer", stale);
    const std::vector<std::string> check = {
        "check",        "--templates",          Write("CommTemp.txt", kSectionedTemplates),
        "--macros",     Write("Macro.txt", ""), "--document",
        PathOf("tool"), "--document-text",      buffer};
    // The name tool tells no language, so without --language the buffer is read with the plain
    // section, the # line is not taken for a file comment and nothing is reported. An unknown name
    // such as pandoc must give the same result and not a usage error.
    const struct {
        std::vector<std::string> language;
        int status;
    } cases[] = {{{}, 0}, {{"--language", "python"}, 1}, {{"--language", "pandoc"}, 0}};
    for (const auto& c : cases) {
        std::vector<std::string> args = check;
        args.insert(args.end(), c.language.begin(), c.language.end());
        const ChildResult result = Run(args);
        EXPECT_EQ(c.status, result.exitCode) << result.out << result.err;
    }
    // With --document-text the program prints the comment alone, not the document with the comment
    // in it, so the expected output is a single line. It has the plain form, with tool padded to
    // 10 columns.
    const ChildResult file = Comment("file", {"--document", "tool", "--document-text", buffer, "--at", "1",
                                              "--language", "pandoc", "--add-always"});
    EXPECT_EQ(0, file.exitCode) << file.err;
    EXPECT_BYTES("/* File: tool       */\n", file.out);
    // The tolerance for unknown names does not reach this call: given a path and no buffer, check
    // ends with the usage error's status 2.
    const ChildResult pathless = Run({"check", "--language", "pandoc", PathOf("buffer")});
    EXPECT_EQ(2, pathless.exitCode);
}

// A byte order mark stays the document's first bytes, in front of a comment
// at line 1, where update and check find the comment.
TEST_F(CliLanguageSections, AByteOrderMarkStaysFirst) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string file, rest, comment;
    } cases[] = {
        {"main.c", "int x;\r\n", "/* File: main.c     */\r\n"},
        {"tool.py", "x = 1\n", "# File: tool.py\n"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.file, bom + c.rest);
        const ChildResult printed = Comment("file", {path});
        ASSERT_EQ(0, printed.exitCode) << printed.err;
        EXPECT_BYTES(bom + c.comment + c.rest, printed.out);
        ASSERT_EQ(0, Comment("file", {"-i", path}).exitCode);
        EXPECT_BYTES(bom + c.comment + c.rest, Read(c.file));
        const ChildResult again = Comment("file", {"-i", path});
        EXPECT_NE(std::string::npos, again.err.find("the file comment (lines 1-1) is up to date"))
            << again.err;
        EXPECT_BYTES(bom + c.comment + c.rest, Read(c.file));
        // The same bytes are checked under another name with the same extension, so the language
        // stays and only the name is stale. Finding the old name shows that check looks past the
        // mark. The templates are those the Comment calls above left in the folder.
        const ChildResult moved =
            Run({"check", "--templates", PathOf("CommTemp.txt"), "--macros", PathOf("Macro.txt"),
                 "--document", "renamed-" + c.file, "--document-text", path});
        EXPECT_EQ(1, moved.exitCode) << moved.err;
        EXPECT_NE(std::string::npos, moved.out.find(":1: file comment: the file name '" + c.file + "'"))
            << moved.out;
    }
    // Lines 1-1 of a template's selection: the mark stays, the line goes.
    const std::string path = Write("lines.c", bom + "old\nkept\n");
    const std::string templates = Write("Other.txt", "[ANOTHER_TEMPL_new]new\n[~ANOTHER_TEMPL_new]");
    const ChildResult replaced = Run({"template", "new", "--templates", templates, "--macros",
                                      PathOf("Macro.txt"), "--lines", "1-1", "-i", path});
    ASSERT_EQ(0, replaced.exitCode) << replaced.err;
    EXPECT_BYTES(bom + "new\nkept\n", Read("lines.c"));
}

}  // namespace
