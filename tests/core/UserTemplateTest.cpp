// The comments of templates as users write them: boxes, borderless "//"
// lines, "/* * */" and "/** @param */" blocks, in both prompt modes, and
// function comments with their argument lines. Expanded, each is found
// whole at its start and right above its declaration, among other comment
// lines of its style, and written again unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTextDice.h"
#include "CommentFilling.h"
#include "TestSupport.h"
#include "comments/CCommentFinder.h"
#include "comments/CCommentUpdate.h"
#include "macros/ArgumentList.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"

using commenttest::Expand;
using commenttest::Filling;
using coretest::SameBytes;
using coretest::Visible;

namespace {

// Make casts a number drawn below 4 to this type. A further style needs that bound raised, a case
// in Line and, if it has border lines, code in Lines.
enum class Style { Box, Slashes, Block, DocBlock };

// One generated case: the template, the values that go into it, a neighbouring comment line, and
// the description that failure messages print. An empty filling.declaration marks a case without a
// function.
struct UserCase {
    std::string templateText;
    PromptMode mode = PromptMode::InLines;
    Filling filling;
    std::string otherLine;  // a comment line of the same style that is no part of the comment
    std::string description;
};

// Builds a template and matching values from one seed, so the seed in a failure message is enough
// to make the case again. All draws come from the one m_dice in sequence: adding, dropping or
// reordering a draw changes what the existing seeds stand for.
class CUserTemplates {
public:
    explicit CUserTemplates(unsigned seed) : m_dice(seed), m_seed(seed) {}

    UserCase Make() {
        UserCase c;
        const Style style = static_cast<Style>(m_dice.Below(4));
        const bool function = m_dice.Below(2) == 0;
        // Plain mode is drawn for a third of the cases without a function; function comments use
        // InLines. The && skips the second draw for functions.
        c.mode = !function && m_dice.Below(3) == 0 ? PromptMode::Plain : PromptMode::InLines;
        // The line end and the width must be set before Lines runs, since Line and Lines read them
        // from the members.
        m_lineEnd = m_dice.Below(3) == 0 ? "\r\n" : "\n";
        m_width = 50 + m_dice.Below(40);
        Fill(c.filling, function);
        c.templateText = Lines(style, function);
        // The neighbouring line uses the comment signs of the chosen style. For the two block
        // styles it closes itself, so it is a complete comment next to the generated one.
        c.otherLine = style == Style::Block || style == Style::DocBlock
                          ? "/* Section: the parser */" + m_lineEnd
                          : "// Section: the parser" + m_lineEnd;
        c.description = "seed " + std::to_string(m_seed) + ", prompt mode " +
                        std::to_string(static_cast<int>(c.mode)) + "\n" + Visible(c.templateText) +
                        (function ? "for " + c.filling.declaration + "\n" : std::string());
        return c;
    }

private:
    // Words of a value, never ending in a blank; some long enough to wrap.
    std::string Value() {
        // Asks for a short, medium or long value: 1 to 8, 8 to 27 or 30 to 149. The three lengths
        // are drawn each time, though one is used.
        const int lengths[] = {1 + m_dice.Below(8), 8 + m_dice.Below(20), 30 + m_dice.Below(120)};
        std::string value = m_dice.Words(lengths[m_dice.Below(3)]);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        // If nothing is left after the blanks are cut off, "x" stands in, so an answer is never
        // empty.
        return value.empty() ? "x" : value;
    }

    void Fill(Filling& f, bool function) {
        f.name = "Parser.cpp";
        f.project = m_dice.Below(2) == 0 ? "Translator" : "Compiler Front End";
        // Days stop at 28, so the date exists in whatever month is drawn. The years run from 1990
        // to 2029.
        f.date = CalendarDate{1 + m_dice.Below(28), 1 + m_dice.Below(12), 1990 + m_dice.Below(40)};
        f.macroNames = {"$AUTHOR$"};
        f.macroValues = {"A. Writer"};
        // The keys are the words that follow $ASKTOUSER in the templates built below. The three
        // are answered even where the template does not ask for them.
        for (const char* prompt : {"What", "Why", "Return value"}) f.answers[prompt] = Value();
        // Leaves the declaration empty, which DeclarationOf and the test read as "no function".
        if (!function) return;
        static const char* const kParameters[] = {"const char* pszText", "int nLength",
                                                  "bool bStrict = false", "unsigned long ulFlags",
                                                  "void* pContext"};
        f.declaration = "int Parse(";
        // Takes the first 0 to 4 parameters in their order: a count of 2 gives "int Parse(const
        // char* pszText, int nLength);".
        const int count = m_dice.Below(5);
        for (int i = 0; i < count; ++i) f.declaration += (i > 0 ? ", " : "") + std::string(kParameters[i]);
        f.declaration += ");";
        // The answers are keyed by what arglist makes of each argument, not by prompt texts
        // written out here, so they follow a change of that wording.
        for (const std::string& argument : arglist::ParseArguments(f.declaration))
            f.answers[arglist::PromptTextFor(argument)] = Value();
    }

    // A line of the comment's body: a label and one or two places.
    std::string Body() {
        static const char* const kLabels[] = {"", "Purpose: ", "Why     : ", "Note - "};
        static const char* const kPlaces[] = {"$ASKTOUSERWhat$", "$ASKTOUSERWhy$", "$FILENAME$",
                                              "$PROJECT$",       "$DATE$",         "$AUTHOR$"};
        std::string line = kLabels[m_dice.Below(4)] + std::string(kPlaces[m_dice.Below(6)]);
        // A quarter of the lines get a second place, taken from indexes 2 to 4: the file name, the
        // project or the date. It is thus never a prompt, as in "Purpose: $ASKTOUSERWhat$
        // ($DATE$)".
        if (m_dice.Below(4) == 0) line += " (" + std::string(kPlaces[2 + m_dice.Below(3)]) + ")";
        return line;
    }

    // The argument tag ends its line in both forms; what stands before it is "@param ",
    // "Arguments: " or nothing.
    std::string Arguments(Style style) {
        if (style == Style::DocBlock) return "@param " + std::string(arglist::kArgumentTag);
        return (m_dice.Below(2) == 0 ? "Arguments: " : "") + std::string(arglist::kArgumentTag);
    }

    std::string Line(Style style, const std::string& inner, bool first) {
        switch (style) {
            case Style::Box: {
                std::string line = "// " + inner;
                // Pads the line so that its closing "//" ends where the border does: at a width of
                // 60, "// $DATE$" has 9 characters, gets 49 blanks up to 58, and the "//" makes
                // 60. A line of 57 characters or more gets two blanks instead and sticks out.
                const std::size_t target = static_cast<std::size_t>(m_width) - 2;
                line += line.size() + 1 < target ? std::string(target - line.size(), ' ') : std::string("  ");
                return line + "//" + m_lineEnd;
            }
            case Style::Slashes: return "// " + inner + m_lineEnd;
            case Style::Block: return (first ? "/* " : " * ") + inner + m_lineEnd;
            case Style::DocBlock: return " * " + inner + m_lineEnd;
        }
        // Reached only for a value outside the four styles, since each case above returns.
        return inner + m_lineEnd;
    }

    // Collects the texts of the lines first and dresses them in the style afterwards, so that
    // whichever text comes first, the argument line included, gets the opening sign of a Block.
    std::string Lines(Style style, bool function) {
        std::vector<std::string> inner;
        const int bodies = 1 + m_dice.Below(3);
        for (int i = 0; i < bodies; ++i) inner.push_back(Body());
        if (function) {
            // The position runs from 0 to bodies, so the argument line may come before, between or
            // after the body lines. A "Returns:" line, when there is one, is the last.
            inner.insert(inner.begin() + m_dice.Below(bodies + 1), Arguments(style));
            if (m_dice.Below(2) == 0) inner.push_back("Returns: $ASKTOUSERReturn value$");
        }
        std::string text;
        if (style == Style::Box) text += std::string(static_cast<std::size_t>(m_width), '/') + m_lineEnd;
        if (style == Style::DocBlock) text += "/**" + m_lineEnd;
        for (std::size_t i = 0; i < inner.size(); ++i) text += Line(style, inner[i], i == 0);
        if (style == Style::Box) text += std::string(static_cast<std::size_t>(m_width), '/') + m_lineEnd;
        if (style == Style::Block || style == Style::DocBlock) text += " */" + m_lineEnd;
        return text;
    }

    CTextDice m_dice;
    unsigned m_seed;
    std::string m_lineEnd;
    int m_width = 0;
};

constexpr unsigned kCasesPerRun = 300;

std::string DeclarationOf(const UserCase& c) {
    // The reference binds to a temporary string made from the chosen literal, which lives as long
    // as the reference does.
    const std::string& lineEnd = c.templateText.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    return (c.filling.declaration.empty() ? std::string("int Next();") : c.filling.declaration) + lineEnd;
}

// The comment found where the readings say, as one: from start, all of it.
void ExpectWhole(const CommentVerdict& verdict, std::size_t start, std::size_t length, const UserCase& c,
                 const char* where) {
    // ASSERT leaves only this helper, not the test that called it, so a caller that goes on to use
    // the comment must look at HasFatalFailure first.
    ASSERT_EQ(verdict.kind, CommentVerdict::Kind::Found) << where << "\n" << c.description;
    EXPECT_EQ(verdict.comment.start, start) << where << "\n" << c.description;
    EXPECT_EQ(verdict.comment.comment.length, length) << where << "\n" << c.description;
}

// Allows three outcomes: the exact comment, a longer one that covers it, or a verdict that is
// neither Found nor None. None, or a found comment that cuts off part of it, fails.
void ExpectNeverShorter(const CommentVerdict& verdict, std::size_t start, std::size_t length,
                        const UserCase& c, const char* where) {
    ASSERT_NE(verdict.kind, CommentVerdict::Kind::None) << where << "\n" << c.description;
    if (verdict.kind != CommentVerdict::Kind::Found) return;
    EXPECT_LE(verdict.comment.start, start) << where << "\n" << c.description;
    EXPECT_GE(verdict.comment.End(), start + length) << where << "\n" << c.description;
}

// Written again with what stood in it and today's same texts.
std::string WrittenAgain(const UserCase& c, const FoundComment& found) {
    const Filling& f = c.filling;
    CMacroExpander expander;
    expander.SetMacros(f.macroNames, f.macroValues);
    CFixedHostTexts today(f.name, f.fullName, std::string(), f.project);
    CCommentUpdate update(expander, &today, nullptr, nullptr);
    // Writes with the template text and mode that the finder reported, not with those of the case,
    // so a comment matched to the wrong source shows up here.
    const std::string written =
        update.Write(found.source.text, found.source.mode, found.comment, f.declaration);
    // Prompt answers and argument texts must be recovered from the comment itself: a prompt asked
    // again or an argument dropped fails, even if the written text looks the same.
    EXPECT_TRUE(update.AskedPrompts().empty()) << c.description;
    EXPECT_TRUE(update.DroppedArguments().empty()) << c.description;
    return written;
}

TEST(UserTemplates, CommentsAreFoundWholeAndWrittenAgainUnchanged) {
    for (unsigned seed = 1; seed <= kCasesPerRun; ++seed) {
        UserCase c = CUserTemplates(seed).Make();
        const std::string comment = Expand(c.templateText, c.mode, c.filling);
        c.description += "comment:\n" + Visible(comment);
        const std::string declaration = DeclarationOf(c);
        // Today's texts are the ones it was written with, as update gives them.
        CCommentRecogniser recogniser(c.filling.macroNames, c.filling.macroValues);
        recogniser.SetHostHints(c.filling.name, c.filling.fullName, std::string(), c.filling.project);
        const CommentKind kind =
            c.filling.declaration.empty() ? CommentKind::ExtraTemplate : CommentKind::FunctionComment;
        // The finder knows this one template, so a match cannot come from another.
        const CCommentFinder finder({{kind, "Note", c.templateText, c.mode}}, recogniser);

        const std::string alone = comment + declaration;
        ExpectWhole(finder.FindAtStart(alone), 0, comment.size(), c, "at its start");
        // FindAbove gets the offset where the declaration begins, which here is the comment's
        // length because the text starts with the comment.
        const CommentVerdict above = finder.FindAbove(alone, comment.size());
        ExpectWhole(above, 0, comment.size(), c, "above its declaration");
        // Without this check a failed search would go on to rewrite a comment that was not found.
        // It also ends the run, so later seeds are not tried.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SameBytes(comment, WrittenAgain(c, above.comment))) << c.description;

        // Among other lines of its style it is never taken shorter: it is
        // found whole (or with them, where they read as its lines too), or,
        // where they read as a comment that overlaps it, not at all.
        const std::string among = c.otherLine + comment + c.otherLine + declaration;
        // The comment now starts behind the other line, so that line's size is both the offset to
        // read at and the expected start.
        ExpectNeverShorter(finder.ReadingsAround(among, c.otherLine.size())->At(), c.otherLine.size(),
                           comment.size(), c, "at its start, among other lines");
        // No other line stands between comment and declaration here, so the comment is still right
        // above it. The declaration's offset is counted back from the end of the text.
        const std::string below = c.otherLine + comment + declaration;
        ExpectNeverShorter(finder.FindAbove(below, below.size() - declaration.size()), c.otherLine.size(),
                           comment.size(), c, "above its declaration, below another line");
    }
}

}  // namespace
