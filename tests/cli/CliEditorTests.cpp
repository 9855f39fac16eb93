// tavelin --editor as an editor runs it: once for each prompt, with the
// answers typed so far as --reply, until the result tells which lines the
// text replaces. The records are read back as an editor reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"
#include "tests/support/RealDeclarations.h"

namespace {

using testsupport::GoldenCaseFile;

// The bytes that an escaped record value stands for.
std::string Unescaped(const std::string& value) {
    // Walks the value once, copying plain bytes and turning each backslash sequence into one byte.
    // It undoes the escaping of one record's value, so it has to run after the output is split
    // into lines, or a decoded line end would look like the end of a record.
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            bytes += value[i];
            continue;
        }
        const char next = value[++i];
        if (next == 'n') {
            bytes += '\n';
        } else if (next == 'r') {
            bytes += '\r';
        } else if (next == 'e') {
            bytes += '\x1b';
        } else if (next == 'x' && i + 2 < value.size()) {
            // Here i stands on the x, so the two digits are at i + 1 and i + 2: for \x09 the
            // substring "09" gives byte 9, a tab, and i moves past both. With fewer than two
            // characters left, the branch below yields a plain x.
            bytes += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // Other characters stand for themselves, which is how a doubled backslash becomes a
            // single one.
            bytes += next;
        }
    }
    return bytes;
}

// One editor run's output: the format line, then NAME VALUE records.
struct Reply {
    std::string format;
    // A name printed twice would keep its last value here, while names lists it both times; a test
    // that compares names notices the repeat.
    std::map<std::string, std::string> records;  // decoded values
    std::vector<std::string> names;              // in the order printed

    // A run prints either a question, with prompt and label, or the result, with replace and text.
    // The prompt record alone tells them apart.
    bool IsPrompt() const { return records.count("prompt") != 0; }
};

// Splits the output at its line ends: the first line becomes the format, the later ones are cut at
// their first space into a name and an escaped value. Empty output gives an empty format and no
// records, which the callers' checks then report.
Reply ParseReply(const std::string& out) {
    Reply reply;
    std::size_t start = 0;
    bool first = true;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        EXPECT_NE(std::string::npos, end) << "a record without its line end: " << Visible(out);
        const std::string line = out.substr(start, end - start);
        // The check above does not end the function, so a last line without its line end is still
        // parsed, and start is set to the end of the output to stop the loop.
        start = end == std::string::npos ? out.size() : end + 1;
        if (first) {
            reply.format = line;
            first = false;
            continue;
        }
        // Only the first space separates: "replace 2 1" becomes the name replace and the value "2
        // 1". A line without a space is a name with an empty value.
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        reply.names.push_back(name);
        reply.records[name] = space == std::string::npos ? std::string() : Unescaped(line.substr(space + 1));
    }
    return reply;
}

}  // namespace

class CliEditor : public CCliTestBase {
protected:
    // Runs the command as an editor does, answering each prompt from the
    // table by its label; the labels asked, in order, go to asked.
    Reply Converse(std::vector<std::string> args, const std::map<std::string, std::string>& answers,
                   std::vector<std::string>& asked, const std::string& input = std::string()) {
        // args is a copy that grows by one --reply per round; the program keeps nothing between
        // runs, so each run gets all the earlier replies again, in the order of the questions.
        args.push_back("--editor");
        // The limit turns a program that keeps asking, for instance because it ignores a reply,
        // into a failure instead of an endless loop. It must stay above the number of prompts in
        // the longest conversation tested.
        for (int round = 0; round < 20; ++round) {
            const ChildResult result = Run(args, input);
            EXPECT_EQ(0, result.exitCode) << result.err;
            const Reply reply = ParseReply(result.out);
            EXPECT_EQ("tavelin-editor 1", reply.format);
            if (!reply.IsPrompt()) return reply;
            const std::string label = reply.records.at("label");
            EXPECT_EQ(reply.records.at("prompt") + " :", label);
            asked.push_back(label);
            // A label that is not in the table gets an empty reply, not none: without a reply the
            // next run would ask the same question again.
            const auto answer = answers.find(label);
            args.push_back("--reply");
            args.push_back(answer == answers.end() ? std::string() : answer->second);
        }
        ADD_FAILURE() << "the prompts did not end";
        return Reply();
    }

    // Wraps the golden case's template in the markers of a function comment, so that the expected
    // text of that case can serve here as well.
    std::string FunctionTemplates() {
        return Write("CommTemp.txt", "[FUNCTION COMMENT]\n" + GoldenCaseFile("function_box", "template.txt") +
                                         "[~FUNCTION COMMENT]\n");
    }
};

TEST_F(CliEditor, FunctionCommentOnADeclarationOverTwoLinesAsksEachPromptThenTellsWhereTheTextGoes) {
    const std::string templates = FunctionTemplates();
    const std::string document = Write("parser.c",
                                       "#include \"parser.h\"\n"
                                       "int Parse(const char* pszText, int nLength,\n"
                                       "          bool bStrict = false);\n");
    const std::map<std::string, std::string> answers = {
        {"char* pszText_ARGUMENT :", "text to parse"},
        {"nLength_ARGUMENT :", "number of characters"},
        {"bStrict = false_ARGUMENT :", "stop at the first error"},
        {"Return value :", "count of tokens read"},
    };
    // The cursor on either line of the declaration finds all of it.
    for (const std::string line : {"2", "3"}) {
        // A fresh list for each cursor line, because Converse appends to it.
        std::vector<std::string> asked;
        const Reply reply =
            Converse({"function", "--templates", templates, "--document", document, "--declaration", line},
                     answers, asked);

        const std::vector<std::string> order = {
            "char* pszText_ARGUMENT :", "nLength_ARGUMENT :", "bStrict = false_ARGUMENT :", "Return value :"};
        EXPECT_EQ(order, asked);
        // Comparing the whole list shows that the result has these two records, in this order, and
        // no others.
        EXPECT_EQ((std::vector<std::string>{"replace", "text"}), reply.names);
        EXPECT_EQ("2 0", reply.records.at("replace"));
        // The template begins with the line end after its start marker.
        EXPECT_BYTES("\n" + GoldenCaseFile("function_box", "expected.txt"), reply.records.at("text"));
    }
}

TEST_F(CliEditor, TheResultIsWhatTheCommandWritesWithTheSameAnswers) {
    const std::string templates = FunctionTemplates();
    const std::string declaration = "BOOL Open(LPCTSTR lpszPath,\n          UINT nFlags);\n";
    const std::string document = Write("open.c", declaration);
    std::vector<std::string> asked;
    // Only lpszPath has an answer in the table; the other prompts get empty replies. The direct
    // run below leaves the same prompts without an answer through --no-input, so both should give
    // the same comment.
    const Reply reply =
        Converse({"function", "--templates", templates, "--document", document, "--lines", "1-2"},
                 {{"lpszPath_ARGUMENT :", "the path"}}, asked);
    // Without a single question the comparison below would say nothing about replies.
    ASSERT_FALSE(asked.empty());

    std::vector<std::string> args = {"function", "--templates", templates, "--no-input"};
    args.push_back("--answer");
    args.push_back("lpszPath_ARGUMENT=the path");
    const ChildResult direct = Run(args, declaration);
    ASSERT_EQ(0, direct.exitCode) << direct.err;
    // The plain command writes the comment followed by the selection it read, while the editor
    // gets the comment alone, so the declaration is added before comparing.
    EXPECT_BYTES(direct.out, reply.records.at("text") + declaration);
}

TEST_F(CliEditor, AnAnswerThatHoldsAPromptBringsItAsTheNextOne) {
    const std::string templates =
        Write("CommTemp.txt",
              "[ANOTHER_TEMPL_Change]// $ASKTOUSERChange$\n// by $ASKTOUSERWho$\n[~ANOTHER_TEMPL_Change]");
    const std::string document = Write("a.c", "int a;\n");
    std::vector<std::string> asked;
    // The reply to Change holds a prompt of its own. It stands before Who in the text, so the
    // second reply goes to Ticket and the third to Who; asking Who first would shift the replies
    // to the wrong questions.
    const Reply reply =
        Converse({"template", "Change", "--templates", templates, "--document", document, "--at", "1"},
                 {{"Change :", "see $ASKTOUSERTicket$"}, {"Ticket :", "T-12"}, {"Who :", "Ann"}}, asked);
    EXPECT_EQ((std::vector<std::string>{"Change :", "Ticket :", "Who :"}), asked);
    EXPECT_EQ("1 0", reply.records.at("replace"));
    EXPECT_BYTES("// see T-12\n// by Ann\n", reply.records.at("text"));
}

TEST_F(CliEditor, AnswersGivenByPromptTextAreNotAskedAndTakeNoReply) {
    const std::string templates =
        Write("CommTemp.txt", "[FILE COMMENT]// $ASKTOUSERA$ $ASKTOUSERB$ $ASKTOUSERC$\n[~FILE COMMENT]");
    const ChildResult first = Run({"file", "--templates", templates, "--document-text", "-", "--at", "1",
                                   "--answer", "A=given", "--editor"});
    ASSERT_EQ(0, first.exitCode) << first.err;
    // A is settled by --answer, so the first question is already B, and C is not mentioned until B
    // has its reply.
    EXPECT_EQ("tavelin-editor 1\nprompt B\nlabel B :\n", first.out);

    const ChildResult last = Run({"file", "--templates", templates, "--document-text", "-", "--at", "1",
                                  "--answer", "A=given", "--reply", "typed", "--reply", "too", "--editor"});
    ASSERT_EQ(0, last.exitCode) << last.err;
    // The two replies go to B and C, not to A. A value is padded to the width of its placeholder:
    // "given" fills the 12 characters of $ASKTOUSERA$ with 7 blanks, and the blank between the
    // placeholders makes 8. The last value on the line gets no padding.
    EXPECT_BYTES("tavelin-editor 1\nreplace 1 0\ntext // given        typed        too\\n\n", last.out);
}

TEST_F(CliEditor, RepliesBeyondThePromptsAreWarnedOfAndRefusedWhenStrict) {
    // An editor that kept replies from a longer template, or a user's own script gone wrong.
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]// $ASKTOUSERA$\n[~FILE COMMENT]");
    // One prompt and three replies: "first" is used, the other two are left over.
    const std::vector<std::string> args{"file",   "--templates", templates, "--document-text", "-",
                                        "--at",   "1",           "--reply", "first",           "--reply",
                                        "second", "--reply",     "third",   "--editor"};
    const ChildResult warned = Run(args);
    EXPECT_EQ(0, warned.exitCode) << warned.err;
    // The warnings leave the result as it would be with the one reply, so the editor can still
    // apply it.
    EXPECT_EQ("tavelin-editor 1\nreplace 1 0\ntext // first\\n\n", warned.out);
    EXPECT_EQ(
        "tavelin: warning: --reply 'second' answered no prompt\n"
        "tavelin: warning: --reply 'third' answered no prompt\n",
        warned.err);

    std::vector<std::string> strict = args;
    strict.push_back("--strict");
    const ChildResult refused = Run(strict);
    // With --strict the same finding fails the run and standard output stays empty, without even
    // the format line, so an editor has nothing to apply. The messages lose the word "warning".
    EXPECT_EQ(1, refused.exitCode);
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(
        "tavelin: --reply 'second' answered no prompt\n"
        "tavelin: --reply 'third' answered no prompt\n",
        refused.err);

    // A prompt answered by --answer takes no reply.
    const ChildResult answered = Run({"file", "--templates", templates, "--document-text", "-", "--at", "1",
                                      "--answer", "A=given", "--reply", "typed", "--editor", "--strict"});
    // The only prompt is settled by --answer, so even a single reply is one too many.
    EXPECT_EQ(1, answered.exitCode);
    EXPECT_EQ("tavelin: --reply 'typed' answered no prompt\n", answered.err);
}

TEST_F(CliEditor, RecordsCarryEveryByteOnLinesOfTheirOwn) {
    // A prompt text with a backslash, a template with a tab, CR LF, a Latin-1
    // byte, an escape and a lone CR: each record stays one line, and reads back whole.
    const std::string templates = Write(
        "CommTemp.txt",
        "[ANOTHER_TEMPL_Bytes]\\n is $ASKTOUSERC:\\dir$\r\n\tcaf\xe9 \x1b[1m\r...\r\n[~ANOTHER_TEMPL_Bytes]");
    const ChildResult prompt =
        Run({"template", "Bytes", "--templates", templates, "--document-text", "-", "--at", "1", "--editor"});
    ASSERT_EQ(0, prompt.exitCode) << prompt.err;
    // The backslash is doubled in both records. Compared undecoded, because a decoding that
    // mirrored a wrong escaping would hide it; the next check then reads the label back.
    EXPECT_EQ("tavelin-editor 1\nprompt C:\\\\dir\nlabel C:\\\\dir :\n", prompt.out);
    EXPECT_EQ("C:\\dir :", ParseReply(prompt.out).records.at("label"));

    // --eol keep leaves the template's CR LF and its lone CR as they are. The reply is one byte
    // beyond ASCII, which must pass through from the argument to the text.
    const ChildResult result = Run({"template", "Bytes", "--templates", templates, "--document-text", "-",
                                    "--at", "1", "--reply", "\xfc", "--editor", "--eol", "keep"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    // Backslash, CR, LF, tab and escape are written as sequences, while the bytes e9 and fc go out
    // raw. The last \n is the one real line end, that of the record itself.
    EXPECT_EQ("tavelin-editor 1\nreplace 1 0\ntext \\\\n is \xfc\\r\\n\\x09caf\xe9 \\e[1m\\r...\\r\\n\n",
              result.out);
    EXPECT_BYTES("\\n is \xfc\r\n\tcaf\xe9 \x1b[1m\r...\r\n", ParseReply(result.out).records.at("text"));
}

TEST_F(CliEditor, TheTextTakesTheLineEndsOfTheDocumentsLines) {
    // The template ends its line with CR LF, so the cases that expect a bare LF show that the line
    // end is converted and not just copied.
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]/* $FILENAME$ */\r\n[~FILE COMMENT]");
    struct Case {
        std::string document;
        std::vector<std::string> more;
        std::string text;
    };
    // In each text the file name is padded to the 10 characters of $FILENAME$: "a.c" and 7 blanks,
    // then the template's own blank before the closing mark.
    const std::vector<Case> cases = {
        {"int a;\n", {}, "/* a.c        */\n"},
        {"int a;\r\n", {}, "/* a.c        */\r\n"},
        // An empty buffer has no lines to follow: an editor says which it keeps.
        {"", {"--eol", "lf"}, "/* a.c        */\n"},
        {"int a;\n", {"--eol", "crlf"}, "/* a.c        */\r\n"},
    };
    for (const Case& c : cases) {
        // The test does not write a.c: its path gives the name for $FILENAME$, and the text, with
        // the line ends to follow, comes from standard input.
        std::vector<std::string> args = {"file",        "--templates",     templates, "--document",
                                         PathOf("a.c"), "--document-text", "-",       "--at",
                                         "1",           "--editor"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ChildResult result = Run(args, c.document);
        ASSERT_EQ(0, result.exitCode) << result.err;
        EXPECT_BYTES(c.text, ParseReply(result.out).records.at("text")) << Visible(c.document);
    }
}

// The editor's unsaved buffer, or one without a file, is read from standard
// input; the file, when there is one, only names it.
TEST_F(CliEditor, TheBufferComesFromStandardInputWithOrWithoutAName) {
    const std::string templates = Write("CommTemp.txt",
                                        "[FILE COMMENT]/* [$FILENAME$] */\n[~FILE "
                                        "COMMENT][ANOTHER_TEMPL_Note]// $SELECTION$\n[~ANOTHER_TEMPL_Note]");
    const std::string saved = Write("saved.c", "int saved;\n");

    const ChildResult named = Run({"template", "Note", "--templates", templates, "--document", saved,
                                   "--document-text", "-", "--lines", "2", "--editor"},
                                  "int a;\nint unsaved;\n");
    ASSERT_EQ(0, named.exitCode) << named.err;
    EXPECT_EQ("tavelin-editor 1\nreplace 2 1\ntext // int unsaved;\\n\n", named.out);

    const ChildResult unnamed =
        Run({"file", "--templates", templates, "--document-text", "-", "--at", "1", "--editor"}, "");
    ASSERT_EQ(0, unnamed.exitCode) << unnamed.err;
    // Without a document there is no name, and $FILENAME$ becomes 10 blanks between the brackets.
    EXPECT_EQ("tavelin-editor 1\nreplace 1 0\ntext /* [          ] */\\n\n", unnamed.out);
    EXPECT_EQ("int saved;\n", Read("saved.c"));
}

// A template replaces the lines; the lines of the current declaration show in
// the record of where it goes.
TEST_F(CliEditor, TheCurrentDeclarationIsAllOfItsLines) {
    // The template holds no prompt and no selection: its text is the same for each case, and the
    // replace record is what differs.
    const std::string templates = Write("CommTemp.txt", "[ANOTHER_TEMPL_Mark]x\n[~ANOTHER_TEMPL_Mark]");
    // line is the cursor's line for --declaration; replaced is the expected first line and number
    // of lines, both for a document whose lines count from 1.
    struct Case {
        const char* name;
        std::string document;
        int line;
        std::string replaced;
    };
    // A parameter list of 46 lines that is never closed. A search that ran to the end would take
    // all of it; the expected result is the cursor's line alone.
    std::string open = "void f(int a,\n";
    for (int i = 0; i < 45; ++i) open += "       int a" + std::to_string(i) + ",\n";
    // A comment longer than what is read above a line, its lines like code.
    std::string comment = "/*\n";
    for (int i = 0; i < 45; ++i) comment += " * f(x" + std::to_string(i) + ",\n";
    comment += " */\n";
    // A macro longer than what is read above a line, its lines like code too.
    std::string macro = "#define M(x) \\\n";
    for (int i = 0; i < 45; ++i) macro += "    f(x" + std::to_string(i) + ", \\\n";
    macro += "    0\n";
    // For a list over several lines there are cases with the cursor on its first, middle and last
    // line, since the search goes both up and down. The other cases mostly fix where it must stop:
    // blank lines, preprocessor lines, comments, macro calls, access labels and the statement
    // above.
    const std::vector<Case> cases = {
        {"OneLine", "int a;\nint f(int x);\nint b;\n", 2, "2 1"},
        {"FromItsFirstLine", "int a;\nBOOL Open(LPCTSTR p,\n          UINT n);\n", 2, "2 2"},
        {"FromItsLastLine", "int a;\nBOOL Open(LPCTSTR p,\n          UINT n);\n", 3, "2 2"},
        {"FromAMiddleLine", "int f(int a,\n      int b,\n      int c)\n{\n", 2, "1 3"},
        {"NestedParentheses", "void f(int (*pfn)(int),\n       int n);\n", 1, "1 2"},
        {"NestedParenthesesFromBelow", "void f(int (*pfn)(int),\n       int n);\n", 2, "1 2"},
        {"NoParameterList", "int a;\nint b;\n", 2, "2 1"},
        {"TheBodyBelowIsNotTheDeclaration", "int f(int a)\n{\n", 2, "2 1"},
        {"AStatementAboveEndsTheLookBack", "g(1);\nint h(int a);\n", 2, "2 1"},
        {"AListThatStaysOpenIsTheLineAlone", open, 1, "1 1"},
        {"AListThatStaysOpenFromBelow", open, 30, "30 1"},
        {"InAClassAfterItsLabel", "class X {\npublic:\n    void f(int a,\n           int b);\n};\n", 4,
         "3 2"},
        {"AfterAnotherStatementOnItsLine", "int a; int f(int b,\n             int c);\n", 2, "1 2"},
        {"TheQualifierOnTheLineBelow", "int f(int a)\n    const;\n", 2, "1 2"},
        {"ABlankLineAboveTheNameEndsIt", "static int\n\nfoo(int a);\n", 3, "3 1"},
        {"ALineAboveABlankLineIsOfItsOwn", "static int\n\nfoo(int a);\n", 1, "1 1"},
        {"AMacroCallAboveAPreprocessorLine", "DEFINE_FLAGS(F)\n#endif\nint g(int a,\n      int b);\n", 1,
         "1 1"},
        {"APreprocessorLineEndsItBelow",
         "DEFINE_UUID(IFoo, 0x1234)\n#endif\ntypedef struct IFooVtbl {\n    int n;\n} IFooVtbl;\n", 1, "1 1"},
        {"ABlockCommentOpenedAboveWhatIsRead", comment + "int g(int a,\n      int b);\n", 49, "48 2"},
        {"AMacroOfTheClassAboveIsNoPartOfIt",
         "class W {\n    Q_OBJECT\n    void f(int a,\n           int b);\n};\n", 4, "3 2"},
        {"AMacroCallOfTheClassAboveIsNoPartOfIt",
         "    DECLARE_MESSAGE_MAP()\n    afx_msg void OnSize(UINT nType,\n        int cx);\n", 3, "2 2"},
        {"AnAccessLabelAfterAMacroCall",
         "class W {\n    Q_PROPERTY(int n READ n)\npublic:\n    void f(int a);\n};\n", 4, "4 1"},
        {"AMacroDefinedAboveWhatIsRead", macro + "int g(int a,\n      int b);\n", 49, "48 2"},
        {"ALiteralGoesOnAfterABackslash",
         "int g(void) __attribute__((deprecated(\"use\\\nf\")));\nint f(int b,\n      int c);\n", 4, "3 2"},
        {"ALineOfTheCommentAboveIsNoDeclaration", "// f(int a,\nint g(int b);\n", 1, "1 1"},
    };
    for (const Case& c : cases) {
        Write("doc.c", c.document);
        const ChildResult result =
            Run({"template", "Mark", "--templates", templates, "--document", PathOf("doc.c"), "--declaration",
                 std::to_string(c.line), "--editor"});
        ASSERT_EQ(0, result.exitCode) << c.name << ": " << result.err;
        // Indexing with brackets gives an empty string when the record is missing, so the check
        // fails with the case's name where at() would throw and skip the cases after it.
        EXPECT_EQ(c.replaced, ParseReply(result.out).records["replace"]) << c.name;
    }
}

TEST_F(CliEditor, TheDeclarationIsTheSelectionOnStandardOutputAndInPlaceToo) {
    const std::string templates = FunctionTemplates();
    const std::string text = "int a;\nint Parse(const char* pszText,\n          int nLength);\nint b;\n";
    const std::string document = Write("parser.c", text);
    const std::vector<std::string> answers = {"--answer", "char* pszText_ARGUMENT=text to parse", "--answer",
                                              "nLength_ARGUMENT=number of characters", "--no-input"};
    // Puts the command and the document before the arguments that say where, and the answers after
    // them, so the runs compared below differ in nothing but the way the lines are named.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"function", "--templates", templates, "--document", document});
        args.insert(args.end(), answers.begin(), answers.end());
        const ChildResult result = Run(args);
        EXPECT_EQ(0, result.exitCode) << result.err;
        return result.out;
    };
    const std::string byLines = run({"--lines", "2-3"});
    // Makes sure that the answers reached the comment; two runs that both left them out would also
    // be equal.
    EXPECT_NE(std::string::npos, byLines.find("nLength  : number of characters"));
    EXPECT_BYTES(byLines, run({"--declaration", "3"}));

    run({"--declaration", "3", "--in-place"});
    EXPECT_BYTES("int a;\n" + byLines + "int b;\n", Read("parser.c"));
}

TEST_F(CliEditor, WrongCombinationsAreUsageErrors) {
    const std::string document = Write("a.c", "int a;\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"file", "--editor"}, 2, "--editor needs the document's lines: --lines, --at or --declaration"},
        {{"file", "--editor", "--in-place", "--document", document, "--at", "1"},
         2,
         "--editor leaves the writing to the editor, not --in-place"},
        {{"list-templates", "--editor"}, 2, "--editor works for comments and templates only"},
        {{"file", "--document-text", document},
         2,
         "--document-text gives the document's lines; it needs --lines, --at or --declaration"},
        {{"file", "--document", "-", "--document-text", document, "--at", "1"},
         2,
         "--document - and --document-text both give the document's text; give one"},
        {{"file", "--in-place", "--document", document, "--document-text", document, "--at", "1"},
         2,
         "--in-place writes the file of --document; --document-text does not go with it"},
        {{"file", "--document", document, "--at", "1", "--declaration", "1"},
         2,
         "--at and --declaration both say where in the document; give one"},
        {{"file", "--declaration", "1"}, 2, "--declaration needs --document"},
        {{"file", "--declaration", "0", "--document", document},
         2,
         "bad line '0' for --declaration: expected a line number from 1"},
        {{"file", "--document-text", "-", "--answers", "-", "--at", "1"},
         2,
         "standard input ('-') can give only one of the texts"},
        {{"function", "--document", document, "--declaration", "2"},
         1,
         "--declaration 2 lies beyond the end of '" + document + "', which has 1 lines"},
    };
    for (const Case& c : cases) {
        const ChildResult result = Run(c.args);
        EXPECT_EQ(c.status, result.exitCode) << c.message;
        // Looks for the message with its prefix and line end, and leaves open what else standard
        // error holds.
        EXPECT_NE(std::string::npos, result.err.find("tavelin: " + c.message + "\n")) << result.err;
        // An editor that reads standard output must not find a format line or records after an
        // error.
        EXPECT_EQ("", result.out);
    }
}

TEST_F(CliEditor, AMissingTemplateChangesNothingAndSaysWhy) {
    // The end marker is left out, so the section exists but cannot be used.
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]/* x */\n");
    const ChildResult result =
        Run({"file", "--templates", templates, "--document-text", "-", "--lines", "2", "--editor"}, "a\nb\n");
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("tavelin-editor 1\nreplace 2 0\ntext \n", result.out);
    EXPECT_NE(std::string::npos, result.err.find("has no end marker")) << result.err;
}

namespace {

// A declaration as it stands in a document, between the lines above and
// below it, with the arguments its comment lists.
struct DeclarationShape {
    // Also the last part of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::string above;        // after a first line "int before;"
    std::string declaration;  // all its lines, each with its line end
    std::string below;        // before a last line "int after;"
    // Spelled as the prompts spell them, which is not always the bare name: "const char* s" gives
    // "char* s", and the old-style "char **argv" gives "**argv". The order matters, as the answers
    // are chosen by position.
    std::vector<std::string> arguments;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing shape
// instead of its raw bytes.
void PrintTo(const DeclarationShape& shape, std::ostream* os) { *os << shape.name; }

// Counts line ends, so a last line without one would not be counted; the texts of the shapes all
// end with one or are empty.
int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

const std::vector<DeclarationShape>& DeclarationShapes() {
    // Built on the first call and then shared, so the returned reference stays valid after the
    // function ends.
    static const std::vector<DeclarationShape> shapes = {
        {"TemplateHeaderWithAGroupBeforeTheList",
         "",
         "template <int N = sizeof(int)> void get(int a,\n"
         "                                    int b);\n",
         "",
         {"a", "b"}},
        {"CallOperatorOverTwoLines",
         "struct Less {\n",
         "    bool operator()(int x,\n"
         "                    int y) const;\n",
         "};\n",
         {"x", "y"}},
        {"DeprecationAttributeLineAbove",
         "",
         "[[deprecated(\"use g(int, int)\")]]\n"
         "int g2(int a,\n"
         "       int b);\n",
         "",
         {"a", "b"}},
        {"GnuAttributeAndStorageClassAbove",
         "",
         "__attribute__ ((noinline))\n"
         "static int\n"
         "foo(int a, int b)\n",
         "{\n    return a + b;\n}\n",
         {"a", "b"}},
        {"UnbalancedParenthesisInACommentAbove",
         "// the count (of bytes\n",
         "int count(const char* s,\n"
         "          int n);\n",
         "",
         {"char* s", "n"}},
        {"TemplateHeaderAbove",
         "",
         "template <typename T>\n"
         "T Max(T a,\n"
         "      T b);\n",
         "",
         {"a", "b"}},
        {"TemplateHeaderOverTwoLines",
         "",
         "template <typename T,\n"
         "          typename U>\n"
         "std::pair<T, U>\n"
         "make(T t, U u);\n",
         "",
         {"t", "u"}},
        {"CallingConventionAbove",
         "",
         "BOOL WINAPI\n"
         "DllMain(HINSTANCE hinstDLL, DWORD fdwReason,\n"
         "        LPVOID lpvReserved)\n",
         "{\n    return TRUE;\n}\n",
         {"hinstDLL", "fdwReason", "lpvReserved"}},
        {"QualifiersOnTheLineBelow",
         "class CDispatch {\npublic:\n",
         "    virtual HRESULT Invoke(DISPID dispIdMember,\n"
         "                           REFIID riid)\n"
         "        const = 0;\n",
         "};\n",
         {"dispIdMember", "riid"}},
        {"OldStyleDefinition",
         "",
         "int\n"
         "main(argc, argv)\n"
         "int argc;\n"
         "char **argv;\n",
         "{\n    return 0;\n}\n",
         {"argc", "**argv"}},
    };
    return shapes;
}

}  // namespace

// The editors send the line of the cursor: on every line of a declaration the
// whole of it is found, the comment goes above its first line, and an update
// from any line finds the comment there.
class CliDeclarationShapes : public CliEditor, public ::testing::WithParamInterface<DeclarationShape> {
protected:
    // An empty comment gives the document before the command ran, the expected comment the one
    // after it. Both come from the same parts, so nothing but the comment can differ.
    std::string Document(const std::string& comment) const {
        const DeclarationShape& shape = GetParam();
        return "int before;\n" + shape.above + comment + shape.declaration + shape.below + "int after;\n";
    }
    int FirstLine() const { return 2 + LinesOf(GetParam().above); }
    // The command has to come first; the tests append the cursor's line and the way of output.
    std::vector<std::string> Common(const std::string& command) {
        return {command, "--templates", m_templates, "--document", PathOf("doc.c"), "--strict", "--no-input"};
    }

    void SetUp() override {
        CliEditor::SetUp();
        // Two templates in one file: the function comment under test, and Mark, whose replace
        // record shows the range of the declaration.
        m_templates =
            Write("CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() +
                                      "[~FUNCTION COMMENT]\n[ANOTHER_TEMPL_Mark]x\n[~ANOTHER_TEMPL_Mark]");
        std::string answers;
        // One line per argument, such as "a_ARGUMENT=" and the answer for position 0. The tests
        // expect the same answers in the finished comment, so both must count the arguments from 0
        // in the same order.
        for (std::size_t k = 0; k < GetParam().arguments.size(); ++k)
            answers += GetParam().arguments[k] + "_ARGUMENT=" + testsupport::AnswerForArgument(k) + "\n";
        m_answers = Write("answers.txt", answers);
    }

    std::string m_templates, m_answers;
};

TEST_P(CliDeclarationShapes, EveryLineGivesTheWholeDeclaration) {
    const DeclarationShape& shape = GetParam();
    const int first = FirstLine();
    const int count = LinesOf(shape.declaration);
    const std::string comment = testsupport::WideFunctionComment(shape.arguments);
    for (int line = first; line < first + count; ++line) {
        SCOPED_TRACE("--declaration " + std::to_string(line));
        // Written anew for each line, because the last run of the round puts the comment into the
        // file and so moves the declaration down.
        Write("doc.c", Document(""));
        std::vector<std::string> mark = {"template",   "Mark",          "--templates",   m_templates,
                                         "--document", PathOf("doc.c"), "--declaration", std::to_string(line),
                                         "--editor"};
        const ChildResult where = Run(mark);
        ASSERT_EQ(0, where.exitCode) << where.err;
        EXPECT_EQ(std::to_string(first) + " " + std::to_string(count),
                  ParseReply(where.out).records["replace"]);

        std::vector<std::string> asEditor = Common("function");
        asEditor.insert(asEditor.end(),
                        {"--answers", m_answers, "--declaration", std::to_string(line), "--editor"});
        const Reply reply = ParseReply(Run(asEditor).out);
        // The function comment is inserted instead: the same first line, but 0 lines replaced.
        EXPECT_EQ(std::to_string(first) + " 0", reply.records.at("replace"));
        EXPECT_BYTES(comment, reply.records.at("text"));

        std::vector<std::string> function = Common("function");
        function.insert(function.end(),
                        {"--answers", m_answers, "--in-place", "--declaration", std::to_string(line)});
        const ChildResult written = Run(function);
        ASSERT_EQ(0, written.exitCode) << written.err;
        // The run that writes the file must give the same comment at the same place as the records
        // did for the editor.
        EXPECT_BYTES(Document(comment), Read("doc.c"));
    }
}

TEST_P(CliDeclarationShapes, UpdateFromEveryLineFindsTheCommentAboveIt) {
    const DeclarationShape& shape = GetParam();
    const std::string comment = testsupport::WideFunctionComment(shape.arguments);
    const std::string document = Write("doc.c", Document(comment));
    const int commentFirst = FirstLine();
    // The comment pushes the declaration down by its own number of lines, so the cursor starts
    // just below it.
    const int first = commentFirst + LinesOf(comment);
    for (int line = first; line < first + LinesOf(shape.declaration); ++line) {
        SCOPED_TRACE("--declaration " + std::to_string(line));
        std::vector<std::string> update = Common("update");
        update.insert(update.end(), {"--in-place", "--declaration", std::to_string(line)});
        const ChildResult result = Run(update);
        ASSERT_EQ(0, result.exitCode) << result.err;
        // The comment already lists these arguments, so there is nothing to write. The file stays
        // the same, which is why this loop need not restore it.
        EXPECT_NE(std::string::npos, result.err.find("is up to date")) << result.err;
        EXPECT_BYTES(Document(comment), Read("doc.c"));

        std::vector<std::string> editor = Common("update");
        editor.insert(editor.end(), {"--declaration", std::to_string(line), "--editor"});
        const ChildResult reply = Run(editor);
        ASSERT_EQ(0, reply.exitCode) << reply.err;
        const Reply records = ParseReply(reply.out);
        // For an editor the update still names the lines of the comment it found, not those of the
        // declaration, and hands back the same text to put there.
        EXPECT_EQ(std::to_string(commentFirst) + " " + std::to_string(LinesOf(comment)),
                  records.records.at("replace"));
        EXPECT_BYTES(comment, records.records.at("text"));
    }
}

// Runs each TEST_P above once per shape, with the shape's own name as suffix in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Table, CliDeclarationShapes, ::testing::ValuesIn(DeclarationShapes()),
                         [](const ::testing::TestParamInfo<DeclarationShape>& info) {
                             return info.param.name;
                         });

// A comment that an older tavelin put between the return type and the name
// is updated where it stands, from the lines above it as from the name's.
TEST_F(CliEditor, ACommentBetweenTheReturnTypeAndTheNameIsUpdatedWhereItStands) {
    const std::string templates = Write(
        "CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\n");
    // Builds the document with the comment between "static int" and the name. The arguments in the
    // comment and the parameter list are given apart, so that the comment can lag behind the code.
    auto document = [](const std::vector<std::string>& arguments, const std::string& list) {
        return "int before;\nstatic int\n" + testsupport::WideFunctionComment(arguments) + "foo(" + list +
               ")\n{\n}\n";
    };
    const std::string nameLine = std::to_string(3 + LinesOf(testsupport::WideFunctionComment({"a", "b"})));
    // c_str() gives both elements of the braced list the same type, const char*, which the loop
    // needs to deduce one; each is then made a string.
    for (const std::string line : {"2", nameLine.c_str()}) {
        SCOPED_TRACE("--declaration " + line);
        Write("doc.c", document({"a", "b"}, "int a, int b, int c"));
        // Only c is new and gets an answer, the one for position 2. The texts of a and b must be
        // taken over from the old comment, since nothing else in this call supplies them.
        const ChildResult result = Run({"update", "--templates", templates, "--document", PathOf("doc.c"),
                                        "--in-place", "--declaration", line, "--strict", "--no-input",
                                        "--answer", "c_ARGUMENT=" + testsupport::AnswerForArgument(2)});
        ASSERT_EQ(0, result.exitCode) << result.err;
        // The comment has grown by c and still stands below the return type; it is neither moved
        // above it nor added a second time.
        EXPECT_BYTES(document({"a", "b", "c"}, "int a, int b, int c"), Read("doc.c"));
    }
}
