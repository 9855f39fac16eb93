// The recogniser: a comment made from a template is found again, with what
// stood in each of its places, so exactly that expanding the template again
// with what it gives back yields the same bytes; a text that no expansion of
// the template gives is not recognised.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CTextDice.h"
#include "CommentFilling.h"
#include "TestSupport.h"
#include "macros/ArgumentList.h"
#include "comments/CCommentRecogniser.h"
#include "clock/CFixedClock.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "comments/CRecalledPrompt.h"
#include "tests/support/GoldenCases.h"
#include "text/TextOps.h"

using commenttest::Expand;
using commenttest::ExpandRecognised;
using commenttest::Filling;
using coretest::SameBytes;
using coretest::Visible;

namespace {

std::string StripTrailingBlanks(const std::string& text) {
    std::string stripped;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t feed = text.find('\n', begin);
        const std::size_t end = feed == std::string::npos ? text.size() : feed;
        std::size_t contentEnd = end;
        if (feed != std::string::npos && contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
        std::size_t keep = contentEnd;
        while (keep > begin && (text[keep - 1] == ' ' || text[keep - 1] == '\t')) --keep;
        stripped += text.substr(begin, keep - begin) + text.substr(contentEnd, end - contentEnd);
        if (feed == std::string::npos) break;
        stripped += '\n';
        begin = feed + 1;
    }
    return stripped;
}

// ---- Generated templates and values ------------------------------------

class Generator {
public:
    // utf8: the texts also hold two-byte letters and combining marks, and
    // short ones wide characters (which the recogniser finds only where they
    // stay on their line: a wide character that a wrap moves on to the next
    // piece leaves a blank column that no probe stands for).
    Generator(unsigned seed, bool utf8) : m_dice(seed), m_utf8(utf8) {}
    void AllowWide(bool allow) { m_wide = allow; }

    int Between(int low, int high) { return low + m_dice.Below(high - low + 1); }
    bool OneIn(int n) { return Between(1, n) == 1; }

    // Letters, digits, punctuation and inner blanks, never a "$" or a line break.
    std::string Text(int length, bool innerBlanksOnly = true) {
        static const char kChars[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_()/\\*<>=+#'";
        static const char* const kUtf8[] = {"\xC3\xA9",     "\xC3\xBC",     "\xC3\x9F",    "e\xCC\x81",
                                            "\xE6\xBC\xA2", "\xE5\xAD\x97", "\xEF\xBC\xA1"};
        const int narrowOnes = 4;
        const int kinds = m_wide && length <= 4 ? 7 : narrowOnes;
        std::string text;
        for (int i = 0; i < length; ++i) {
            if (m_utf8 && OneIn(4)) {
                text += kUtf8[Between(0, kinds - 1)];
            } else {
                text += kChars[Between(0, static_cast<int>(sizeof kChars) - 2)];
            }
        }
        if (innerBlanksOnly) {
            while (!text.empty() && text.back() == ' ') text.back() = 'x';
            while (!text.empty() && text.front() == ' ') text.front() = 'y';
        }
        return text;
    }

    std::string Identifier(int length) {
        static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
        std::string name(1, "nps"[Between(0, 2)]);
        for (int i = 1; i < length; ++i) name += kChars[Between(0, static_cast<int>(sizeof kChars) - 2)];
        return name;
    }

    // A value that is short, fits its line, or runs over several.
    int ValueLength() {
        switch (Between(0, 4)) {
            case 0: return Between(0, 3);
            case 1: return Between(4, 20);
            case 2: return Between(21, 45);
            default: return Between(46, 180);
        }
    }

private:
    CTextDice m_dice;
    bool m_utf8;
    bool m_wide = false;
};

struct GeneratedCase {
    std::string templateText;
    std::vector<std::string> arguments;  // of a function comment, as the engine reads them
    PromptMode mode = PromptMode::InLines;
    Filling filling;
    std::string description;
};

GeneratedCase Generate(unsigned seed, bool utf8 = false) {
    Generator g(seed, utf8);
    GeneratedCase c;
    if (utf8) c.filling.measure = layout::Measure::DisplayColumns;
    c.mode = g.OneIn(3) ? PromptMode::Plain : PromptMode::InLines;
    const std::string lineEnd = g.OneIn(2) ? "\r\n" : "\n";
    const int width = g.Between(24, 100);
    g.AllowWide(width >= 60);
    static const char* const kLefts[] = {"** ", "// ", " * ", "|| "};
    static const char* const kRights[] = {"**", "//", "", "||"};
    const int style = g.Between(0, 3);
    const std::string left = kLefts[style];
    const std::string right = g.OneIn(4) ? std::string() : kRights[style];

    Filling& f = c.filling;
    // A function comment, one in four: a declaration of up to five parameters,
    // some too long for their line, each with its description.
    const bool function = g.OneIn(4);
    if (function) {
        c.mode = PromptMode::InLines;
        static const char* const kTypes[] = {"int", "const char*", "unsigned long", "double",
                                             "const std::vector<std::string>&"};
        f.declaration = "int F(";
        const int count = g.Between(0, 5);
        for (int i = 0; i < count; ++i) {
            if (i > 0) f.declaration += ", ";
            f.declaration += std::string(kTypes[g.Between(0, 4)]) + " " +
                             g.Identifier(g.OneIn(4) ? g.Between(20, 60) : g.Between(1, 12)) +
                             std::to_string(i);
            if (g.OneIn(3)) f.declaration += " = " + std::to_string(g.Between(0, 999));
        }
        f.declaration += ")";
        c.arguments = arglist::ParseArguments(f.declaration);
        for (const std::string& argument : c.arguments)
            f.answers[arglist::PromptTextFor(argument)] = g.Text(g.ValueLength(), !g.OneIn(5));
    }
    f.name = g.Text(g.ValueLength());
    f.fullName = g.Text(g.ValueLength());
    f.selection = g.Text(g.ValueLength());
    f.project = g.Text(g.ValueLength());
    f.login = g.Text(g.ValueLength());
    f.date = CalendarDate{g.Between(1, 28), g.Between(1, 12), g.Between(1990, 2030)};
    const int userCount = g.Between(0, 3);
    for (int i = 0; i < userCount; ++i) {
        f.macroNames.push_back("$U" + std::to_string(i) + "$");
        f.macroValues.push_back(g.Text(g.ValueLength()));
    }

    // Every place with the length of its value; a place whose value would
    // not fit in front of another on the same line stands last on it.
    struct Candidate {
        std::string macro;
        std::size_t valueLength;
    };
    std::vector<Candidate> candidates;
    const std::vector<std::string>& builtIns = CMacroExpander::BuiltInNames();
    const std::map<std::string, std::size_t> valueLengths = {{"$FILENAME$", f.name.size()},
                                                             {"$FILENAMEWPATH$", f.fullName.size()},
                                                             {"$SELECTION$", f.selection.size()},
                                                             {"$PROJECT$", f.project.size()},
                                                             {"$DATE$", 10},
                                                             {"$YEAR$", 4},
                                                             {"$TIME$", 5},
                                                             {"$USER$", f.login.size()}};
    for (const std::string& builtIn : builtIns) candidates.push_back({builtIn, valueLengths.at(builtIn)});
    for (std::size_t i = 0; i < f.macroNames.size(); ++i)
        candidates.push_back({f.macroNames[i], f.macroValues[i].size()});
    const int promptCount = g.Between(1, 4);
    for (int i = 0; i < promptCount; ++i) {
        const std::string prompt = g.Text(g.Between(1, 12));
        const std::string answer = g.Text(g.ValueLength(), !g.OneIn(5));
        f.answers[prompt] = answer;
        candidates.push_back({"$ASKTOUSER" + prompt + "$", answer.size()});
    }

    const auto boxLine = [&](std::string inner) {
        std::string line = left + inner;
        if (!right.empty()) {
            const std::size_t target = static_cast<std::size_t>(width) - right.size();
            if (line.size() + 1 < target)
                line.append(target - line.size(), ' ');
            else
                line += "  ";
            line += right;
        }
        return line + lineEnd;
    };
    std::string& t = c.templateText;
    t = std::string(static_cast<std::size_t>(width), '*') + lineEnd;
    const int lineCount = g.Between(1, 9);
    const int tagLine = function ? g.Between(0, lineCount - 1) : -1;
    for (int i = 0; i < lineCount; ++i) {
        if (i == tagLine) {
            t += boxLine(g.Text(g.Between(0, 9)) + " : " + arglist::kArgumentTag);
            continue;
        }
        const int kind = g.Between(0, 9);
        if (kind == 0) {
            t += boxLine("");
            continue;
        }
        if (kind == 1) {
            t += boxLine(g.Text(g.Between(1, 20)));
            continue;
        }
        const std::string label = g.Text(g.Between(0, 9)) + (g.OneIn(2) ? " : " : ": ");
        std::string inner = label;
        if (kind == 2) {
            // Two or three places on one line, all but the last with short values.
            const int count = g.Between(2, 3);
            for (int k = 0; k + 1 < count; ++k) {
                const Candidate* pick = nullptr;
                for (int tries = 0; tries < 20 && !pick; ++tries) {
                    const Candidate& maybe = candidates[static_cast<std::size_t>(
                        g.Between(0, static_cast<int>(candidates.size()) - 1))];
                    if (maybe.valueLength < 12 && inner.find(maybe.macro) == std::string::npos) pick = &maybe;
                }
                if (!pick) break;
                inner += pick->macro + std::string(static_cast<std::size_t>(g.Between(1, 4)), ' ') +
                         (g.OneIn(2) ? ", " : "and ");
            }
        }
        const Candidate& lastPlace =
            candidates[static_cast<std::size_t>(g.Between(0, static_cast<int>(candidates.size()) - 1))];
        inner += lastPlace.macro;
        if (g.OneIn(4) && !right.empty())
            inner += std::string(static_cast<std::size_t>(g.Between(1, 6)), ' ') + ".";
        t += boxLine(inner);
    }
    t += std::string(static_cast<std::size_t>(width), '*') + lineEnd;

    c.description = "seed " + std::to_string(seed) + ", prompt mode " +
                    std::to_string(static_cast<int>(c.mode)) + "\n" + Visible(t) +
                    (function ? "for " + f.declaration + "\n" : std::string());
    return c;
}

constexpr unsigned kCasesPerRun = 300;

const char kRest[] = "int Parse(const char* pszText);\nint Next();\n";

// What follows a comment: a function comment's declaration, then more.
std::string After(const GeneratedCase& c) {
    return c.filling.declaration.empty() ? std::string(kRest) : c.filling.declaration + "\n" + kRest;
}

void CheckRoundTrip(unsigned firstSeed, const std::function<std::string(const std::string&)>& change,
                    const std::function<std::string(const std::string&)>& compareAs, bool utf8 = false) {
    for (unsigned seed = firstSeed; seed < firstSeed + kCasesPerRun; ++seed) {
        const GeneratedCase c = Generate(seed, utf8);
        const std::string expanded = Expand(c.templateText, c.mode, c.filling);
        const std::string comment = change(expanded);
        CCommentRecogniser recogniser(c.filling.macroNames, c.filling.macroValues);
        recogniser.SetMeasure(c.filling.measure);
        RecognisedComment found;
        const bool recognised = coretest::FinishWithin(std::chrono::seconds(20), "Recognise", [&] {
            return recogniser.Recognise(c.templateText, comment + After(c), c.mode, found);
        });
        ASSERT_TRUE(recognised) << c.description << "\ncomment:\n" << Visible(comment);
        EXPECT_EQ(found.length, comment.size()) << c.description;
        std::vector<std::string> arguments;
        for (const ArgumentDescription& argument : found.arguments) arguments.push_back(argument.argument);
        EXPECT_EQ(arguments, c.arguments) << c.description;
        const std::string again = ExpandRecognised(c.templateText, c.mode, c.filling, found);
        ASSERT_TRUE(SameBytes(compareAs(expanded), compareAs(again))) << c.description;
    }
}

std::string Same(const std::string& text) { return text; }

TEST(CommentRecogniser, RoundTripGivesTheSameBytes) { CheckRoundTrip(1, Same, Same); }

TEST(CommentRecogniser, RoundTripWithTheOtherLineEnds) {
    CheckRoundTrip(
        1001,
        [](const std::string& text) {
            return text::ConvertLineEnds(text, text.find("\r\n") != std::string::npos ? "\n" : "\r\n");
        },
        [](const std::string& text) { return text::ConvertLineEnds(text, "\n"); });
}

// UTF-8 text laid by its display columns, as the command line lays it.
TEST(CommentRecogniser, RoundTripInDisplayColumns) { CheckRoundTrip(4001, Same, Same, true); }

TEST(CommentRecogniser, RoundTripWithTrailingBlanksStripped) {
    CheckRoundTrip(2001, StripTrailingBlanks, StripTrailingBlanks);
}

// A comment whose box was changed by hand where no value can stand.
TEST(CommentRecogniser, CorruptedBoxIsNotRecognised) {
    for (unsigned seed = 3001; seed < 3001 + kCasesPerRun / 3; ++seed) {
        const GeneratedCase c = Generate(seed);
        const std::string expanded = Expand(c.templateText, c.mode, c.filling);
        CCommentRecogniser recogniser(c.filling.macroNames, c.filling.macroValues);
        RecognisedComment found;

        std::string ruleChanged = expanded;
        ruleChanged[1] = '=';
        EXPECT_FALSE(recogniser.Recognise(c.templateText, ruleChanged + After(c), c.mode, found))
            << c.description;

        // The last line's rule lost a character.
        std::string shortened = expanded;
        const std::size_t lastRule = shortened.rfind('*');
        shortened.erase(lastRule, 1);
        EXPECT_FALSE(recogniser.Recognise(c.templateText, shortened + After(c), c.mode, found))
            << c.description;

        // A line in the middle lost its left border, which no value writes.
        std::string bordered = expanded;
        std::size_t middle = 0;
        const std::size_t lines =
            static_cast<std::size_t>(std::count(expanded.begin(), expanded.end(), '\n'));
        for (std::size_t k = 0; k < lines / 2; ++k) middle = bordered.find('\n', middle) + 1;
        bordered[middle + 1] = '#';
        EXPECT_FALSE(recogniser.Recognise(c.templateText, bordered + After(c), c.mode, found))
            << c.description;
    }
}

TEST(CommentRecogniser, ParserBoxGivesBackItsValues) {
    const std::string templateText = testsupport::GoldenCaseFile("parser_box", "template.txt");
    const std::string box = testsupport::GoldenCaseFile("parser_box", "expected.txt");
    CCommentRecogniser recogniser({}, {});
    RecognisedComment found;
    ASSERT_TRUE(recogniser.Recognise(templateText, box + kRest, PromptMode::InLines, found));
    EXPECT_EQ(found.length, box.size());
    EXPECT_EQ(found.values.builtIns.at("$FILENAME$"), "Parser.cpp");
    EXPECT_EQ(found.values.builtIns.at("$FILENAMEWPATH$"),
              "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp");
    EXPECT_EQ(found.values.builtIns.at("$DATE$"), "04/12/2002");
    EXPECT_EQ(found.values.answers.at("Purpose"),
              "Reads tokens from the input buffer and builds the syntax tree");
    EXPECT_EQ(found.lineEnd, "\n");
}

// Values at the edges of their line: the text after a line's last value is
// kept as it is (blanks at its end where no editor stripped them, a CR that
// ends a text without a line feed), and an empty value, which the layout pads
// out to its macro's width, may stand before blanks and another place.
TEST(CommentRecogniser, ValuesAtTheEdgesOfTheirLine) {
    Filling filling;
    filling.project = "Parser";
    filling.answers["Purpose"] = "Reads the input and builds the tree of its statements";
    for (const std::string templateText :
         {"   $DATE$  \xff  ", "** Project : $PROJECT$   ****    \n",
          "** $ASKTOUSERPurpose$ .  \r\n** end\r\n", "oe $DATE$\r\r\xff\r",
          "*  $FILENAME$ $FILENAME$ $FILENAME$ har*\n", "** $FILENAME$ $PROJECT$ end **\n",
          // An answer longer than the ends tried at every byte, run on to the date.
          "** $ASKTOUSERPurpose$$DATE$                                                                      "
          "end **\n"}) {
        const std::string comment = Expand(templateText, PromptMode::InLines, filling);
        CCommentRecogniser recogniser({}, {});
        RecognisedComment found;
        ASSERT_TRUE(recogniser.RecogniseWhole(templateText, comment, PromptMode::InLines, found))
            << Visible(comment);
        EXPECT_TRUE(SameBytes(comment, ExpandRecognised(templateText, PromptMode::InLines, filling, found)));
        EXPECT_FALSE(found.blanksStripped) << Visible(comment);
    }
}

// One answer on two lines, wrapping on the first, where it gives the same
// bytes with blanks after it: read so, the second line does not match, and
// must not be taken for a line that the template gained (the comment would be
// found shorter than it is, and its last line stay below it written again).
TEST(CommentRecogniser, AnswerOnTwoLinesIsReadAsBothHaveIt) {
    const std::string line = "// Re$FILENAME$$ASKTOUSERReturn value$" + std::string(19, ' ') + "ens read";
    const std::string templateText = std::string(64, '/') + std::string(18, ' ') + "//\n" + line + "   " +
                                     std::string(60, '/') + std::string(18, ' ') + "//\n" + line +
                                     std::string(6, ' ') + std::string(86, '/') + "\n";
    Filling filling;
    filling.name = "Parser.cpp";
    filling.answers["Return value"] = "text to par" + std::string(122, 'x') + "se";
    const std::string comment = Expand(templateText, PromptMode::InLines, filling);
    CCommentRecogniser recogniser({}, {});
    recogniser.SetHostHints(filling.name, std::string(), std::string(), std::string());
    RecognisedComment found;
    ASSERT_TRUE(recogniser.Recognise(templateText, comment + kRest, PromptMode::InLines, found));
    EXPECT_EQ(found.length, comment.size());
    EXPECT_EQ(found.newLines, 0);
    EXPECT_EQ(found.values.answers.at("Return value"), filling.answers["Return value"]);
}

// Where the text goes on past a function comment, the comment is not the
// whole text: each list of arguments its lines may name is laid and given up
// in turn, and the lines matched before the arguments are matched on.
TEST(CommentRecogniser, FunctionBoxWithMoreAfterItIsNoWholeComment) {
    const std::string templateText = testsupport::GoldenCaseFile("function_box", "template.txt");
    const std::string box = testsupport::GoldenCaseFile("function_box", "expected.txt");
    const std::string declaration = testsupport::GoldenCaseFile("function_box", "declaration.txt") + "\n";
    CCommentRecogniser recogniser({}, {});
    RecognisedComment found;
    EXPECT_FALSE(recogniser.RecogniseWhole(templateText, box + declaration, PromptMode::InLines, found));
    ASSERT_TRUE(recogniser.RecogniseWhole(templateText, box, PromptMode::InLines, found));
    EXPECT_EQ(found.arguments.size(), 3u);
    // With a line above the tag's, the one before it matched again after each list is given up.
    const std::string purpose =
        "//////////////////////////////////////////////////////////////////////////////\n"
        "// Purpose   : $ASKTOUSERWhat the function does$                            //\n";
    const std::string withPurpose = purpose + templateText.substr(templateText.find('\n') + 1);
    const std::string madeWithPurpose =
        "//////////////////////////////////////////////////////////////////////////////\n"
        "// Purpose   : Parses one statement.                                        //\n" +
        box.substr(box.find('\n') + 1);
    EXPECT_FALSE(
        recogniser.RecogniseWhole(withPurpose, madeWithPurpose + declaration, PromptMode::InLines, found));
    ASSERT_TRUE(recogniser.RecogniseWhole(withPurpose, madeWithPurpose, PromptMode::InLines, found));
    EXPECT_EQ(found.values.answers.at("What the function does"), "Parses one statement.");
}

// Comments that were not recognised, or were taken shorter than they are:
// each is found whole, with no host text to help, and comes back from its
// values byte for byte.
TEST(CommentRecogniser, ShapesOnceMissedAreFoundWhole) {
    const auto boxed = [](const std::string& line, std::size_t width) {
        return line + std::string(width - 2 - line.size(), ' ') + "**\n";
    };
    const std::string wide = std::string(20, 'a') + " " + std::string(25, 'b');
    const struct Row {
        const char* what;
        std::string templateText;
        Filling filling;
    } rows[] = {
        {"a wrapped selection before a padded project", "# Where: $SELECTION$ ($PROJECT$)          #\n",
         [&] {
             Filling f;
             f.selection = wide;
             f.project = "App";
             return f;
         }()},
        {"a wrapped selection before a padded name", "# Where: $SELECTION$ ($FILENAME$)          #\n",
         [&] {
             Filling f;
             f.selection = wide + wide;
             f.name = "x.c";
             return f;
         }()},
        {"an answer that wraps before a value on its line",
         "** Why: $ASKTOUSERWhy$ ($PROJECT$)          **\n",
         [] {
             Filling f;
             f.project = "App";
             f.answers["Why"] = "a much longer answer that has to wrap onto the next line of the box";
             return f;
         }()},
        {"a prompt right against another before the argument line",
         "// $ASKTOUSERA$$ASKTOUSERB$\n// $FUNCTIONARGUMENT$\n",
         [] {
             Filling f;
             f.declaration = "int f(int a, int b);";
             f.answers = {
                 {"A", "a long first answer"}, {"B", "second"}, {"a_ARGUMENT", "da"}, {"b_ARGUMENT", "db"}};
             return f;
         }()},
        {"a line whose text ends in a CR before its CR LF",
         "** File : $FILENAME$          **\r\r\n** End **\r\n",
         [] {
             Filling f;
             f.name = "Parser.cpp";
             return f;
         }()},
        {"a value over 240 lines, as far as one is looked for",
         "/" + std::string(77, '*') + "\n" + boxed("** Purpose : $ASKTOUSERWhat$", 78) +
             std::string(77, '*') + "/\n",
         [] {
             Filling f;
             f.answers["What"] = std::string(15000, 'x');
             return f;
         }()},
    };
    for (const Row& row : rows) {
        const std::string comment = Expand(row.templateText, PromptMode::InLines, row.filling);
        CCommentRecogniser recogniser(row.filling.macroNames, row.filling.macroValues);
        RecognisedComment found;
        ASSERT_TRUE(recogniser.Recognise(row.templateText, comment + kRest, PromptMode::InLines, found))
            << row.what << "\n"
            << Visible(comment);
        EXPECT_EQ(found.length, comment.size()) << row.what;
        EXPECT_TRUE(
            SameBytes(comment, ExpandRecognised(row.templateText, PromptMode::InLines, row.filling, found)))
            << row.what;
    }
}

}  // namespace

// Where a value stands before the argument list on its line, a text may read
// as the value and its arguments in more than one way that give the same
// bytes: told today's arguments, as the update is, the reading that names
// them wins, with the value whole.
TEST(CommentRecogniser, TodaysArgumentsTellWhereAValueBeforeTheListEnds) {
    const std::string templateText = "///$ASKTOUSER$$FUNCTIONARGUMENT$////\n";
    Filling filling;
    filling.declaration = "f(t b)";
    filling.answers[""] = "////,(on s,t b)//s)///);";
    filling.answers["b_ARGUMENT"] = "the signal";
    const std::string comment = Expand(templateText, PromptMode::InLines, filling);
    CCommentRecogniser recogniser({}, {});
    recogniser.SetArgumentHints({"b"});
    RecognisedComment found;
    ASSERT_TRUE(recogniser.Recognise(templateText, comment + kRest, PromptMode::InLines, found));
    EXPECT_EQ(found.length, comment.size());
    EXPECT_EQ(found.values.answers[""], filling.answers[""]);
    ASSERT_EQ(found.arguments.size(), 1u);
    EXPECT_EQ(found.arguments[0].argument, "b");
    EXPECT_EQ(found.arguments[0].description, "the signal");
}

// An answer of the bytes that follow it on its line, more of them than the
// ends first tried: it ends in front of the last of them.
TEST(CommentRecogniser, AnswerOfTheBytesAfterItEndsInFrontOfTheLast) {
    const std::string templateText = "///$ASKTOUSERRule$/$DATE$AM///";
    Filling filling;
    filling.answers["Rule"] = std::string(20, '/');
    const std::string comment = Expand(templateText, PromptMode::InLines, filling);
    CCommentRecogniser recogniser({}, {});
    RecognisedComment found;
    ASSERT_TRUE(recogniser.RecogniseWhole(templateText, comment, PromptMode::InLines, found))
        << Visible(comment);
    EXPECT_EQ(found.values.answers["Rule"], filling.answers["Rule"]);
}

// A shorter reading that takes a line below for one the template gained
// comes first; the whole comment is looked for on with checks of its own,
// and taken.
TEST(CommentRecogniser, AReadingThatTakesALineForNewDoesNotCutTheSearchShort) {
    const std::string templateText =
        "// $FILENAME$ $FILENAMEWPATH$$ASKTOUSERReviewer$\n// $ASKTOUSERReviewer$\n";
    Filling filling;
    filling.fullName = "C:\\Work\\Parser.cpp";
    filling.answers["Reviewer"] = "Ann";
    filling.measure = layout::Measure::DisplayColumns;
    const std::string comment = Expand(templateText, PromptMode::Plain, filling);
    CCommentRecogniser recogniser({}, {});
    recogniser.SetMeasure(layout::Measure::DisplayColumns);
    RecognisedComment found;
    ASSERT_TRUE(recogniser.Recognise(templateText, comment + kRest, PromptMode::Plain, found));
    EXPECT_EQ(found.length, comment.size()) << Visible(comment);
    EXPECT_EQ(found.newLines, 0);
    EXPECT_EQ(found.values.answers["Reviewer"], "Ann");
}
