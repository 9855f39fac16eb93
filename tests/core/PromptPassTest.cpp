// The prompt pass against the plain whole-text loop (ReferenceExpand.h), on
// generated comment boxes: the same bytes and the same questions in the same
// order, in both prompt modes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CGeneratedAnswers.h"
#include "CTextDice.h"
#include "ReferenceExpand.h"
#include "TestSupport.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroExpander.h"
#include "macros/IUserPrompt.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

const std::string kAsk = "$ASKTOUSER";

// One generated template with the answers to its prompts.
struct Generated {
    std::string text;
    std::map<std::string, std::string> answers;
};

// Comment boxes with prompts repeated and distinct, and answers of every kind
// that changes the pass: long ones that wrap, line feeds, prompts inside,
// their own token, an unterminated "$ASKTOUSER", and pieces that form a token
// with the text around them. Draws with its own arithmetic on mt19937, so that
// every platform gets the same templates.
class CTemplateGenerator : private CTextDice {
public:
    explicit CTemplateGenerator(std::uint32_t seed) : CTextDice(seed) {}

    Generated Make() {
        Generated out;
        m_lineEnd = Chance(30) ? "\r\n" : "\n";
        m_labels.clear();
        const int shared = 1 + Below(5);
        for (int i = 0; i < shared; ++i) m_labels.push_back(NewLabel());
        const bool distinctPerBox = Chance(40);

        const int boxes = 1 + Below(Chance(10) ? 30 : 5);
        for (int b = 0; b < boxes; ++b) {
            std::vector<std::string> boxLabels = m_labels;
            if (distinctPerBox) {
                for (int i = 0; i < 1 + Below(3); ++i) {
                    const std::string label = NewLabel() + " " + std::to_string(b);
                    boxLabels.push_back(label);
                    m_labels.push_back(label);
                }
            }
            out.text += Box(boxLabels);
        }
        if (Chance(5)) out.text += "tail $ASKTOUSERunterminated";
        for (const std::string& label : m_labels) out.answers[label + " :"] = Answer(label);
        return out;
    }

private:
    const std::string& AnyOf(const std::vector<std::string>& labels) {
        return labels[static_cast<std::size_t>(Below(static_cast<int>(labels.size())))];
    }
    const std::string& AnyLabel() { return AnyOf(m_labels); }
    static std::string Token(const std::string& label) { return kAsk + label + "$"; }

    std::string NewLabel() {
        static const char* const words[] = {"Purpose",        "Owner",        "Name",
                                            "What, and why?", "Review (1/2)", "x"};
        switch (Below(12)) {
            case 0: return "";
            case 1: return std::string("Note") + m_lineEnd + "** more";
            case 2: return "Tab\there";
            default: return words[Below(6)];
        }
    }

    std::string Box(const std::vector<std::string>& labels) {
        const int width = 14 + Below(40);
        std::string box = "/" + std::string(static_cast<std::size_t>(width - 2), '*') + m_lineEnd;
        const int lines = 1 + Below(8);
        for (int i = 0; i < lines; ++i) {
            std::string content = "Field : ";
            const int tokens = Below(4);
            for (int t = 0; t < tokens; ++t) {
                if (t != 0) content += Chance(20) ? "" : " ";
                content += Token(AnyOf(labels));
            }
            switch (Below(25)) {
                case 0: content += " $ASKTOUSER"; break;
                case 1: content += " costs $5"; break;
                case 2: content += " $ASK"; break;
                case 3: content = kAsk + AnyLabel() + Token(AnyLabel()); break;  // two tokens share a "$"
                default: break;
            }
            std::string line = "** " + content;
            const int room = width - 3 - static_cast<int>(line.size());
            if (room > 0) line.append(static_cast<std::size_t>(room), ' ');
            box += line + " **" + m_lineEnd;
        }
        return box + std::string(static_cast<std::size_t>(width - 1), '*') + "/" + m_lineEnd;
    }

    std::string Answer(const std::string& label) {
        switch (Below(14)) {
            case 0: return "";
            case 1: return Words(1 + Below(12));
            case 2:
            case 3: return Words(20 + Below(80));
            case 4: return Words(5) + m_lineEnd + "** " + Words(8);
            case 5: return "see " + Token(AnyLabel());
            case 6: return Words(30 + Below(30)) + " " + Token(AnyLabel()) + " " + Words(Below(20));
            case 7: return "see " + Token(label) + (Chance(50) ? Words(30) : "");
            case 8: return Words(12 + Below(30)) + Token(label);
            case 9: return "open " + kAsk + Words(Below(6));
            case 10: return "TOUSER" + AnyLabel() + "$ " + Words(Below(10));
            case 11: return Words(Below(5)) + "$" + Words(Below(5));
            case 12: return Words(4) + m_lineEnd + Token(AnyLabel()) + m_lineEnd + Words(30);
            default: return Words(3) + " $ASK";
        }
    }

    std::string m_lineEnd;
    std::vector<std::string> m_labels;
};

// The template holds no built-in or user macro name, so Expand comes down to
// its prompt pass.
::testing::AssertionResult SameAsReference(const std::string& text,
                                           const std::map<std::string, std::string>& answers,
                                           PromptMode promptMode) {
    CGeneratedAnswers referenceBook(answers);
    const std::string expected = reference::ExpandPrompts(
        text, promptMode,
        [&referenceBook](const std::string& label) { return referenceBook.AskUser(label); });

    CGeneratedAnswers book(answers);
    CMacroExpander expander;
    // The rules lay a macro that ends its line as any other; putting such a
    // value in as it is comes before them (COpenEnds), tested on its own.
    TemplateSettings rulesLayout;
    rulesLayout.openEndsAsIs = false;
    expander.SetTemplateSettings(rulesLayout);
    expander.SetUserPrompt(&book);
    const std::string actual = expander.Expand(text, promptMode);

    const ::testing::AssertionResult bytes = SameBytes(expected, actual);
    if (!bytes)
        return ::testing::AssertionFailure() << "template " << Visible(text) << "\n" << bytes.message();
    const ::testing::AssertionResult labels = SameBytes(referenceBook.Asked(), book.Asked());
    if (!labels) {
        return ::testing::AssertionFailure()
               << "template " << Visible(text) << "\nquestions: " << labels.message();
    }
    return ::testing::AssertionSuccess();
}

void CheckGenerated(PromptMode promptMode) {
    coretest::CheckSeeds(300, "prompt mode " + std::to_string(static_cast<int>(promptMode)),
                         [promptMode](std::uint32_t seed) {
                             const Generated generated = CTemplateGenerator(seed).Make();
                             return SameAsReference(generated.text, generated.answers, promptMode);
                         });
}

TEST(PromptPass, LaysAnswersIntoLinesAsTheWholeTextLoop) { CheckGenerated(PromptMode::InLines); }

TEST(PromptPass, ReplacesPlainlyAsTheWholeTextLoop) { CheckGenerated(PromptMode::Plain); }

// Texts and answers made of the pieces that prompts are made of: "$" alone,
// "$ASKTOUSER" open, "$ASK" and "TOUSER" apart, whole tokens, prompt texts
// across line feeds, blanks and borders. Answers hold "$", open and whole
// prompts, and pieces that close or open a token with the text around them,
// so that tokens stand on the closing "$" of others, behind the scan and on
// several lines.
class CFragmentGenerator : private CTextDice {
public:
    explicit CFragmentGenerator(std::uint32_t seed) : CTextDice(seed) {}

    Generated Make() {
        Generated out;
        const int pieces = 1 + Below(Chance(10) ? 120 : 30);
        for (int i = 0; i < pieces; ++i) out.text += Piece();
        static const char* const promptTexts[] = {"", "a", "b", "ab", "a\nb", " a", "a ** b"};
        for (const char* promptText : promptTexts) {
            std::string answer;
            const int answerPieces = Below(Chance(20) ? 12 : 5);
            for (int i = 0; i < answerPieces; ++i) answer += Piece();
            out.answers[std::string(promptText) + " :"] = answer;
        }
        return out;
    }

private:
    std::string Piece() {
        static const char* const pieces[] = {
            "$",
            "$ASKTOUSER",
            "$ASK",
            "TOUSER",
            "$ASKTOUSERa$",
            "$ASKTOUSERb$",
            "a",
            "b",
            "$ASKTOUSERa\nb$",
            "$ASKTOUSER$",
            "\n",
            "** ",
            "   **",
            "        ",
            "$ASKTOUSERab$",
            "$ASKTOUSER a$",
            "\n** ",
            "a ** b$",
        };
        return pieces[Below(static_cast<int>(sizeof pieces / sizeof pieces[0]))];
    }
};

// The generator's texts of seeds 1 to count, in both prompt modes.
template <class Generator>
void CheckGeneratedInBothModes(std::uint32_t count, const std::string& what) {
    for (PromptMode promptMode : {PromptMode::InLines, PromptMode::Plain}) {
        coretest::CheckSeeds(count, what + ", prompt mode " + std::to_string(static_cast<int>(promptMode)),
                             [promptMode](std::uint32_t seed) {
                                 const Generated generated = Generator(seed).Make();
                                 return SameAsReference(generated.text, generated.answers, promptMode);
                             });
    }
}

TEST(PromptPass, AgreesOnTextsOfDollarsAndPromptPieces) {
    CheckGeneratedInBothModes<CFragmentGenerator>(3000, "fragments");
}

// Long lines of many prompts, the shapes that cost the pass the most: tokens
// repeated on their line and on others, answers that hold "$", bring the next
// prompt or their own token, wrap near the line's end, hold line feeds, or
// take up the spaces that follow them.
class CLongLineGenerator : private CTextDice {
public:
    explicit CLongLineGenerator(std::uint32_t seed) : CTextDice(seed) {}

    Generated Make() {
        Generated out;
        const int labels = 1 + Below(Chance(30) ? 80 : 12);
        for (int i = 0; i < labels; ++i) m_labels.push_back("p" + std::to_string(i));
        const int lines = 1 + Below(3);
        for (int l = 0; l < lines; ++l) out.text += Line();
        for (const std::string& label : m_labels) out.answers[label + " :"] = Answer(label);
        return out;
    }

private:
    static std::string Token(const std::string& label) { return kAsk + label + "$"; }
    const std::string& AnyLabel() {
        return m_labels[static_cast<std::size_t>(Below(static_cast<int>(m_labels.size())))];
    }

    std::string Line() {
        std::string line = Chance(80) ? "** " : "";
        const int tokens = 1 + Below(Chance(30) ? 150 : 30);
        for (int t = 0; t < tokens; ++t) {
            switch (Below(10)) {
                case 0: line += "$"; break;
                case 1: line += std::string(static_cast<std::size_t>(1 + Below(30)), ' '); break;
                case 2: line += "x"; break;
                default: break;
            }
            line += Token(AnyLabel());
            if (Chance(70)) line += std::string(static_cast<std::size_t>(Below(5)), ' ');
        }
        return line + (Chance(80) ? " **" : "") + (Chance(10) ? "" : Chance(30) ? "\r\n" : "\n");
    }

    std::string Answer(const std::string& label) {
        switch (Below(12)) {
            case 0:
            case 1: return "";
            case 2: return Words(1 + Below(8));
            case 3: return Words(9 + Below(40));
            case 4: return Words(60 + Below(200));
            case 5: return "costs $" + std::to_string(Below(100));
            case 6: return Token(AnyLabel()) + (Chance(50) ? " x" : "");
            case 7: return Words(Below(20)) + Token(label);
            case 8: return Words(3) + "\n** " + Words(Below(30));
            case 9: return "$ASK";
            case 10: return "TOUSER" + AnyLabel() + "$";
            default: return Words(Below(12)) + " $ASKTOUSER" + AnyLabel();
        }
    }

    std::vector<std::string> m_labels;
};

TEST(PromptPass, AgreesOnLongLinesOfManyPrompts) {
    CheckGeneratedInBothModes<CLongLineGenerator>(1000, "long lines");
}

// Answers made of other prompts: chains, copies of copies, prompts answered
// before and after the answer that holds them, their own token, and "$"s that
// stand alone, close nothing or open what the text beyond them could close.
class CNestedAnswerGenerator : private CTextDice {
public:
    explicit CNestedAnswerGenerator(std::uint32_t seed) : CTextDice(seed) {}

    Generated Make() {
        Generated out;
        const int labels = 1 + Below(8);
        for (int i = 0; i < labels; ++i) m_labels.push_back(std::string(1, static_cast<char>('a' + i)));
        const int pieces = 1 + Below(12);
        for (int i = 0; i < pieces; ++i) out.text += Below(3) == 0 ? Text() : Token(AnyLabel());
        for (const std::string& label : m_labels) {
            std::string answer;
            const int parts = Below(6);
            for (int i = 0; i < parts; ++i) answer += Below(2) == 0 ? Text() : Token(AnyLabel());
            out.answers[label + " :"] = answer;
        }
        return out;
    }

private:
    static std::string Token(const std::string& label) { return kAsk + label + "$"; }
    const std::string& AnyLabel() {
        return m_labels[static_cast<std::size_t>(Below(static_cast<int>(m_labels.size())))];
    }

    std::string Text() {
        static const char* const texts[] = {" ",         "x",           " costs $5 ", "$",  "$ASK",
                                            "TOUSER",    "K",           "\n",         "$$", "$AS x",
                                            "ASKTOUSER", "$ASKTOUSERz", " $ "};
        return texts[Below(static_cast<int>(sizeof texts / sizeof texts[0]))];
    }

    std::vector<std::string> m_labels;
};

TEST(PromptPass, AgreesWhereAnswersHoldPrompts) {
    CheckGeneratedInBothModes<CNestedAnswerGenerator>(3000, "nested answers");
}

// The limit holds for the text as the rules build it, answer by answer, not
// only for the result: an answer copied 2,000 times into each of 1,000 tokens
// passes 16 MiB, though the prompt it copies is then answered with nothing.
TEST(PromptPass, EndsWhereTheRulesTextWouldPassTheLimit) {
    std::string text, copies;
    for (int i = 0; i < 1000; ++i) text += kAsk + "a$ ";
    for (int i = 0; i < 2000; ++i) copies += kAsk + "b$ ";
    const std::map<std::string, std::string> answers = {{"a :", copies}, {"b :", ""}};
    CGeneratedAnswers book(answers);
    CMacroExpander expander;
    expander.SetUserPrompt(&book);
    EXPECT_THROW(expander.Expand(text, PromptMode::Plain), CExpansionTooLarge);
}

// The shapes of the growth benchmarks at a few sizes: n prompts on one line
// whose first answer holds a "$", the same on two lines, each prompt twice on
// its line, answers that bring the next prompt on a line of 4n spaces, and
// tokens standing first on the closing "$" of one answered before.
TEST(PromptPass, AgreesOnTheShapesThatGrowWithTheLine) {
    const auto token = [](int i) { return kAsk + "prompt number " + std::to_string(i) + "$"; };
    const auto label = [](int i) { return "prompt number " + std::to_string(i) + " :"; };
    for (const int n : {1, 2, 7, 40, 150}) {
        std::map<std::string, std::string> dollarFirst = {{label(0), "costs $5"}};
        std::map<std::string, std::string> wrapping = dollarFirst;
        for (int i = 1; i < n; ++i) wrapping[label(i)] = i % 3 == 0 ? std::string(40, 'w') : "ans";
        std::string oneLine = "** ", twoLines = "** ", twice = "** ", chained = "** " + kAsk + "p0$";
        for (int i = 0; i < n; ++i) {
            oneLine += token(i) + " ";
            twoLines += token(i) + (i == n / 2 ? " **\n** " : " ");
            twice += token(i) + " " + token(i) + " ";
        }
        oneLine += " **\n";
        twoLines += " **\n";
        twice += " **\n";
        chained += std::string(static_cast<std::size_t>(n) * 4, ' ') + " **\n";
        std::map<std::string, std::string> chain;
        for (int i = 0; i < n; ++i)
            chain["p" + std::to_string(i) + " :"] =
                i + 1 < n ? kAsk + "p" + std::to_string(i + 1) + "$ x" : std::string("end");
        std::string behind = "** " + kAsk + "a$ **\n";
        std::string brought;
        for (int i = 0; i < n; ++i) {
            behind += "** " + kAsk + "b" + std::to_string(i) + "$ **\n";
            brought += kAsk + "a" + kAsk + "b" + std::to_string(i) + "$ ";
        }
        const struct {
            const char* what;
            const std::string& text;
            std::map<std::string, std::string> answers;
        } cases[] = {
            {"one line, the first answer with a dollar", oneLine, dollarFirst},
            {"one line, some answers wrapping", oneLine, wrapping},
            {"two lines", twoLines, dollarFirst},
            {"two lines, some answers wrapping", twoLines, wrapping},
            {"each prompt twice", twice, dollarFirst},
            {"each prompt twice, some answers wrapping", twice, wrapping},
            {"each answer bringing the next prompt", chained, chain},
            {"tokens on the closing dollar of one answered before", behind, {{"a :", brought}}},
        };
        for (const auto& c : cases) {
            for (PromptMode promptMode : {PromptMode::InLines, PromptMode::Plain}) {
                EXPECT_TRUE(SameAsReference(c.text, c.answers, promptMode))
                    << c.what << ", n " << n << ", prompt mode " << static_cast<int>(promptMode);
            }
        }
    }
}

// An answer that fits on some of its token's lines and wraps on others: the
// runs after the first lay it again where a continuation line or the answer
// spliced in holds the token again.
TEST(PromptPass, AgreesWhereAnAnswerFitsOnSomeLinesAndWrapsOnOthers) {
    const std::string wide(70, ' ');
    const std::string answer = "thirty characters of an answer";
    const struct {
        const char* what;
        std::string text;
        std::map<std::string, std::string> answers;
    } cases[] = {
        {"fits on the first line, wraps on the second",
         "** $ASKTOUSERa$" + wide + "**\n** $ASKTOUSERa$  **\n** $ASKTOUSERb$ **\n",
         {{"a :", answer}, {"b :", "B"}}},
        {"wraps on the first line, fits on the second and third",
         "** $ASKTOUSERa$  **\r\n** $ASKTOUSERa$" + wide + "**\r\n** x $ASKTOUSERa$" + wide + "**\r\n",
         {{"a :", answer}}},
        {"the answer spliced in forms its token again, and another line wraps",
         "** $ASK$ASKTOUSERa$" + wide + "**\n** $ASKTOUSERa$   **\n",
         {{"a :", "TOUSERa$ and words enough to wrap"}}},
        {"the same with the token formed on the line that wraps",
         "** $ASKTOUSERa$" + wide + "**\n** $ASK$ASKTOUSERa$   **\n",
         {{"a :", "TOUSERa$ and words enough to wrap"}}},
        {"a line feed in the answer spliced in, another line wrapping",
         "** $ASK$ASKTOUSERa$" + wide + "**\n** $ASKTOUSERa$   **\n",
         {{"a :", "TOUSERa$ and\n** words enough to wrap"}}},
        {"continuation lines that hold the token again",
         "*////$ASKTOUSERa$          /AN\n** $ASKTOUSERa$" + wide + "**\n",
         {{"a :", "////////////////00//////////00"}}},
    };
    for (const auto& c : cases) {
        for (PromptMode promptMode : {PromptMode::InLines, PromptMode::Plain}) {
            EXPECT_TRUE(SameAsReference(c.text, c.answers, promptMode))
                << c.what << ", prompt mode " << static_cast<int>(promptMode);
        }
    }
}

// Answers longer than their tokens with no spaces behind them push their
// line: in the order asked, each where everything behind it is as written,
// and a prompt answered on a line above was laid there first.
TEST(PromptPass, AgreesWhereAnswersPushTheirLine) {
    const std::string longer = "an answer longer than its token";
    const struct {
        const char* what;
        std::string text;
        std::map<std::string, std::string> answers;
    } cases[] = {
        {"distinct prompts, each pushing the line",
         "** $ASKTOUSERa$ $ASKTOUSERb$ $ASKTOUSERc$" + std::string(60, ' ') + "**\n",
         {{"a :", longer}, {"b :", "B"}, {"c :", longer}}},
        {"the last one wrapping",
         "** $ASKTOUSERa$ $ASKTOUSERb$ $ASKTOUSERc$   **\n",
         {{"a :", longer}, {"b :", longer}, {"c :", longer + " and more"}}},
        {"the last one wrapping at a border with a dollar",
         "$$ $ASKTOUSERa$ $ASKTOUSERb$ $$**\n",
         {{"a :", longer}, {"b :", longer}}},
        {"a prompt answered on the line above, pushing this one",
         "** $ASKTOUSERb$" + std::string(40, ' ') + "**\n** $ASKTOUSERa$ $ASKTOUSERb$ $ASKTOUSERc$ **\n",
         {{"a :", longer}, {"b :", longer}, {"c :", "C"}}},
        {"a prompt twice on its line",
         "** $ASKTOUSERa$ $ASKTOUSERb$ $ASKTOUSERa$" + std::string(50, ' ') + "**\n",
         {{"a :", longer}, {"b :", longer}}},
        {"a middle one wrapping",
         "** $ASKTOUSERa$ $ASKTOUSERb$" + std::string(10, ' ') + "$ASKTOUSERc$ **\n",
         {{"a :", longer}, {"b :", longer + longer}, {"c :", "C"}}},
    };
    for (const auto& c : cases) {
        for (PromptMode promptMode : {PromptMode::InLines, PromptMode::Plain}) {
            EXPECT_TRUE(SameAsReference(c.text, c.answers, promptMode))
                << c.what << ", prompt mode " << static_cast<int>(promptMode);
        }
    }
}

// The cases where a token cannot be followed line by line, each in both modes.
TEST(PromptPass, AgreesWhereATokenIsNotOnOneLineOrStandsBehind) {
    const struct {
        const char* what;
        std::string text;
        std::map<std::string, std::string> answers;
    } cases[] = {
        {"a prompt text with a line feed",
         "** $ASKTOUSERNote\n** more$ **\n** $ASKTOUSERName$ **\n** $ASKTOUSERNote\n** more$ **\n",
         {{"Note\n** more :", "N"}, {"Name :", "Bob"}}},
        {"an answer with an unterminated prompt, a dollar below",
         "** $ASKTOUSERA$    **\n** $ASKTOUSERB$ $ **\n",
         {{"A :", "open $ASKTOUSER"}, {"B :", "b"}}},
        // The search goes on from C's first occurrence, where its answer
        // opens a prompt that the text behind it closes.
        {"a token on the closing dollar of an answered one, asked on a later line",
         "$ASKTOUSERA$\n$ASKTOUSERA$ASKTOUSERC$ tail y$\n$ASKTOUSERC$\n",
         {{"A :", "$ASKTOUSERA$"}, {"C :", "x $ASKTOUSERw"}}},
        {"the same, asked later on the same line",
         "$ASKTOUSERA$\n$ASKTOUSERA$ASKTOUSERC$ $ASKTOUSERC$ y$\n",
         {{"A :", "$ASKTOUSERA$"}, {"C :", "x $ASKTOUSERw"}}},
        {"an answer completing a token begun before it",
         "** $ASK$ASKTOUSERx$      **\n** $ASKTOUSERx$ **\n",
         {{"x :", "TOUSERx$ASKTOUSERy$ and more"}, {"y :", "y"}}},
        {"an answer that forms a token with the text before it, asked below",
         "$ASK$ASKTOUSERa$     **\n$ASKTOUSERb$ **\n",
         {{"a :", "TOUSERb$"}, {"b :", "B"}}},
        // Its 15 characters use up spaces behind the token, but the wrap
        // width is 15 too: it is cut, and a blank continuation line follows.
        {"an answer exactly as long as its wrap width, beside another prompt",
         "x $ASKTOUSERb$ $ASKTOUSERa$       \n",
         {{"b :", "B"}, {"a :", "fifteen chars!!"}}},
        {"an answer with a line feed before another prompt on its line, which then wraps",
         "** x$ASKTOUSERp1$  $ASKTOUSERp2$ $ASKTOUSERp1$    $ASKTOUSERp2$       $ASKTOUSERp1$     **\r\n",
         {{"p1 :", "the\n** the"}, {"p2 :", "builds reads t"}}},
        {"two prompts on a line, the second one's answer pushing the line",
         "** $ASKTOUSERa$ $ASKTOUSERb$ **\n",
         {{"a :", "A"}, {"b :", "a longer answer than its token"}}},
        {"answers bringing line feeds and prompts, wrapped",
         "** $ASKTOUSERA$          **\n** $ASKTOUSERB$          **\n",
         {{"A :", "first\n** $ASKTOUSERB$ and a long tail that wraps"},
          {"B :", "0123456789abcdefghij$ASKTOUSERA$"}}},
    };
    for (const auto& c : cases) {
        for (PromptMode promptMode : {PromptMode::InLines, PromptMode::Plain}) {
            EXPECT_TRUE(SameAsReference(c.text, c.answers, promptMode))
                << c.what << ", prompt mode " << static_cast<int>(promptMode);
        }
    }
}

}  // namespace
