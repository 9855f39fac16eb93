// The argument parser, the argument lines of a function comment and the
// lines of the declaration at a line. The input holds the declaration, which
// is also the document whose lines are looked at, after a NUL byte the
// function comment template and after another the name of the declaration's
// language (python, go, ...; C and C++ without one, or for a name that names
// none).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/CFuzzInput.h"
#include "fuzz/FuzzCheck.h"
#include "macros/ArgumentList.h"
#include "declarations/CCodeText.h"
#include "declarations/CDeclarationLines.h"
#include "declarations/CDeclarationReader.h"
#include "languages/CLanguageTable.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFault.h"
#include "templates/CTemplateText.h"
#include "text/TextOps.h"

namespace {

const std::string kTag = arglist::kArgumentTag;

std::string WithoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (!text::IsBlank(c)) kept += c;
    }
    return kept;
}

// The text without the words IN, OUT, OPTIONAL, FAR, NEAR and CONST, which an
// argument leaves out after its name.
std::string WithoutAnnotations(const std::string& text) {
    static const std::vector<std::string> words = {"IN", "OUT", "OPTIONAL", "FAR", "NEAR", "CONST"};
    std::string kept;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && CCodeText::IsIdentifierChar(text[end])) ++end;
        if (end == i) {
            kept += text[i++];
            continue;
        }
        const std::string word = text.substr(i, end - i);
        if (std::find(words.begin(), words.end(), word) == words.end()) kept += word;
        i = end;
    }
    return kept;
}

// An argument is never empty, trimmed, and on one line with single blanks.
void CheckOneLine(const std::string& argument) {
    const std::string shown = FuzzShow(argument);
    FUZZ_CHECK(!argument.empty(), "an empty argument");
    FUZZ_CHECK(argument.front() != ' ' && argument.back() != ' ',
               "the argument " + shown + " is not trimmed");
    FUZZ_CHECK(
        std::none_of(argument.begin(), argument.end(), [](char c) { return c != ' ' && text::IsBlank(c); }),
        "the argument " + shown + " holds a blank other than a space");
}

// At most one argument a comma + 1.
void CheckCount(const std::string& declaration, const std::vector<std::string>& arguments) {
    FUZZ_CHECK(arguments.size() <=
                   static_cast<std::size_t>(std::count(declaration.begin(), declaration.end(), ',')) + 1,
               "more arguments than parameters");
}

// Each argument is one parameter without its first word, its blanks made
// single spaces outside literals (whose spaces stay): one line, a piece of
// the declaration as it reads (comments as blanks, preprocessor lines left
// out) but for the annotations and attributes after the name, at most one per
// comma + 1.
void CheckArguments(const std::string& declaration, const std::vector<std::string>& arguments) {
    CheckCount(declaration, arguments);
    const std::string solid = WithoutBlanks(WithoutAnnotations(CCodeText(declaration).Code()));
    for (const std::string& argument : arguments) {
        const std::string shown = FuzzShow(argument);
        CheckOneLine(argument);
        // What stood between the name and the default (an annotation, an
        // attribute) is left out, so each of the two is a piece of its own.
        auto inDeclaration = [&solid](const std::string& piece) {
            return solid.find(WithoutBlanks(WithoutAnnotations(piece))) != std::string::npos;
        };
        const std::size_t withDefault = argument.find(" =");
        FUZZ_CHECK(inDeclaration(argument) ||
                       (withDefault != std::string::npos && inDeclaration(argument.substr(0, withDefault)) &&
                        inDeclaration(argument.substr(withDefault + 1))),
                   "the argument " + shown + " is not in the declaration");
    }
    // A line end and a ";" after the declaration change nothing: they end a
    // literal, a line comment or a preprocessor line, and open no bracket.
    if (!arguments.empty()) {
        FUZZ_CHECK(arglist::ParseArguments(declaration + "\n;") == arguments,
                   "a \";\" after the declaration changed the arguments");
    }
}

void CheckArgumentLines(const std::string& text, const std::vector<std::string>& arguments,
                        const std::string& result) {
    const std::size_t tag = text.find(kTag);
    if (tag == std::string::npos) {
        FUZZ_CHECK(result == text, "a template without the tag came back changed");
        return;
    }
    FUZZ_CHECK(result.compare(0, tag, text, 0, tag) == 0, "the text before the tag changed");
    FUZZ_CHECK(std::count(result.begin(), result.end(), '\n') >= std::count(text.begin(), text.end(), '\n'),
               "a line feed was lost");
    if (arguments.empty()) {
        FUZZ_CHECK(result.find(kTag) == std::string::npos, "without arguments the tag is left");
        FUZZ_CHECK(
            std::count(result.begin(), result.end(), '\n') == std::count(text.begin(), text.end(), '\n'),
            "without arguments the number of lines changed");
        return;
    }
    // Every argument gets its line, and its entry is written out whole unless
    // it holds a "$", which a prompt token cannot.
    for (const std::string& argument : arguments) {
        FUZZ_CHECK(result.find(argument + "  : ") != std::string::npos,
                   "the argument " + FuzzShow(argument) + " has no line");
        if (argument.find('$') != std::string::npos) continue;
        const std::string entry = arglist::ArgumentEntry(argument);
        FUZZ_CHECK(result.find(entry) != std::string::npos, "the entry " + FuzzShow(entry) + " is missing");
    }
}

// In the other languages each argument is a name, with the stars of *args
// and **kwargs or the dots of ...rest, or a pattern: one line, at most one a
// comma + 1 (in Lisp, a blank + 1), and (but for a JavaScript pattern, which is written without its
// defaults) a piece of the code.
void CheckParameters(const std::string& declaration, DeclarationSyntax syntax,
                     const std::vector<std::string>& arguments) {
    if (syntax == DeclarationSyntax::Lisp) {
        // A lambda list is cut at its blanks: at most one a blank + 1.
        const auto blanks = std::count_if(declaration.begin(), declaration.end(), text::IsBlank);
        FUZZ_CHECK(arguments.size() <= static_cast<std::size_t>(blanks) + 1,
                   "more arguments than parameters");
    } else {
        CheckCount(declaration, arguments);
    }
    const std::string solid = WithoutBlanks(CCodeText(declaration, CodeRules::For(syntax)).Code());
    for (const std::string& argument : arguments) {
        const std::string shown = FuzzShow(argument);
        CheckOneLine(argument);
        const bool rebuilt = syntax == DeclarationSyntax::JavaScript && argument.find_first_of("{[") == 0;
        FUZZ_CHECK(rebuilt || solid.find(WithoutBlanks(argument)) != std::string::npos,
                   "the argument " + shown + " is not in the declaration");
    }
}

// The lines found hold the line asked for or stand below it (after a comment
// between its return type and its name), lie in the text and are at most
// kMostLines. In a text that is read whole from each line, every line of a
// declaration found gives that declaration but its first and last, which it
// may share with another one (int a(int x); int b(int y,), and which then
// give a declaration that holds them.
void CheckDeclarationLines(const std::string& text, const CDeclarationReader& reader) {
    const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                          (!text.empty() && text.back() != '\n' ? 1 : 0);
    if (lineCount == 0) return;
    const bool readWhole = lineCount <= CDeclarationLines::kMostLines;
    for (const int line : {1, (lineCount + 1) / 2, lineCount}) {
        const LineSpan found = reader.LinesAt(text, line);
        const std::string shown = "line " + std::to_string(line) + " gives " + std::to_string(found.first) +
                                  "-" + std::to_string(found.last);
        FUZZ_CHECK(1 <= found.first && found.first <= found.last && found.last <= lineCount, shown);
        FUZZ_CHECK(line <= found.last && found.last - found.first < CDeclarationLines::kMostLines, shown);
        if (!readWhole || found.first == found.last) continue;
        for (int other = found.first; other <= found.last; ++other) {
            const LineSpan again = reader.LinesAt(text, other);
            const std::string also = ", line " + std::to_string(other) + " " + std::to_string(again.first) +
                                     "-" + std::to_string(again.last);
            if (other == found.first || other == found.last) {
                FUZZ_CHECK(again.first <= other && other <= again.last, shown + also);
            } else {
                FUZZ_CHECK(again.first == found.first && again.last == found.last, shown + also);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFuzzInput input(data, size);
    const std::string& declaration = input.Field(0);
    const std::string& text = input.Field(1);
    const SourceLanguage* language = CLanguageTable::Named(input.Field(2));
    const DeclarationSyntax syntax = language ? language->declarations : DeclarationSyntax::C;
    const CDeclarationReader reader(syntax);

    const std::vector<std::string> arguments = reader.Arguments(declaration);
    if (syntax == DeclarationSyntax::C) {
        FUZZ_CHECK(arguments == arglist::ParseArguments(declaration), "C is read otherwise than before");
        CheckArguments(declaration, arguments);
    } else {
        CheckParameters(declaration, syntax, arguments);
    }
    CheckDeclarationLines(declaration, reader);

    CMacroExpander expander;
    expander.SetDeclarationSyntax(syntax);
    std::string result;
    try {
        result = expander.ExpandFunctionArguments(text, declaration);
    } catch (const CTemplateFault&) {
        FUZZ_CHECK(CTemplateText::HasSettings(text) && !CTemplateText(text).Faults().empty(),
                   "a template without faults was refused");
        return 0;
    }
    CheckArgumentLines(text, arguments, result);
    return 0;
}
