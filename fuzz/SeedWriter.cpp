// fuzz_seeds SOURCE_DIR OUT_DIR: writes the seed corpus of each fuzz target
// into OUT_DIR/<target>/, in the targets' input formats (fields joined by NUL
// bytes), from the golden cases of tests/core/cases, the default CommTemp.txt
// and Macro.txt, the documented examples and the README's command lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/CGoldenCase.h"
#include "fixtures/ExampleFiles.h"
#include "fuzz/CFuzzPrompt.h"
#include "clock/CFixedClock.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns and NUL bytes as the file holds them, which matters because
// the seeds must carry the exact bytes of the templates and expected texts. A file that cannot be
// opened gives an empty string, so the field it fills is then empty too.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the separator between fields and none after the last: "a", "" and "b" give a, NUL, NUL, b,
// and an empty list gives an empty string. Nothing is escaped, so a field that itself holds the
// separator reads as several. RecogniseInput relies on this when it passes in fields that are
// already joined.
std::string Joined(const std::vector<std::string>& fields, char separator = '\0') {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The test is on the index and not on whether the text so far is empty: an empty first
        // field must still get its separator, or the fields after it would move up one place.
        if (i != 0) joined += separator;
        joined += fields[i];
    }
    return joined;
}

// The folder of one target under the output root. Several functions open the same target in turn,
// so a seed name must be unique across all of them: a later seed of the same name replaces the
// earlier one.
class SeedFolder {
public:
    SeedFolder(const fs::path& root, const std::string& target) : m_dir(root / target) {
        // Makes missing parents as well and accepts a folder that is already there; a real failure
        // throws.
        fs::create_directories(m_dir);
    }
    // Writes the whole string, NUL bytes included, without translating line ends. The stream is a
    // temporary, so the file is closed before the method returns. An existing file of that name is
    // overwritten.
    void Add(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }

private:
    fs::path m_dir;
};

// A golden case's settings, its selection among them, as the expand target's host texts.
std::map<std::string, std::string> HostTexts(const fixtures::CGoldenCase& golden) {
    std::map<std::string, std::string> host = golden.Settings();
    // Set after the settings are copied, so it wins over a setting of the same name. The other
    // settings, such as the mode, may stay in the map: ExpandInput looks up four keys and ignores
    // the rest.
    host["selection"] = golden.Selection();
    return host;
}

// A golden case's answers, in the order its prompts are asked.
std::vector<std::string> Answers(const fixtures::CGoldenCase& golden) {
    std::vector<std::string> answers;
    // The first half of each pair is dropped, because the input format tells answers apart by
    // their order alone.
    for (const auto& ask : golden.Asks()) answers.push_back(ask.second);
    return answers;
}

// The expand target's fields, in its order.
std::string ExpandInput(const std::string& text, const std::map<std::string, std::string>& host,
                        const std::string& macroFile, const std::vector<std::string>& answers) {
    // A key that is not there gives an empty field instead of an error, so the fields after it
    // keep their places. The demo's host texts, for one, have no selection.
    auto get = [&](const char* key) {
        const auto found = host.find(key);
        return found == host.end() ? std::string() : found->second;
    };
    // Seven fields, with the answers as a list inside the last one: "a" and "b" become a single
    // field of two lines. An answer must therefore hold no line break, or it would count as two.
    return Joined({text, get("document"), get("path"), get("selection"), get("project"), macroFile,
                   Joined(answers, '\n')});
}

// The recognise target's fields: the expand target's, then the text to
// recognise, the options (bit 1: plain prompt mode) and the declaration.
std::string RecogniseInput(const std::string& expandInput, const std::string& text, PromptMode mode,
                           const std::string& declaration) {
    const std::string options(1, mode == PromptMode::Plain ? '\x01' : '\x00');
    return Joined({expandInput, text, options, declaration});
}

// A template of the store expanded as the demo fills it in, its answers in order.
std::string DemoExpansion(const fs::path& macroDir, const std::string& templateText,
                          const std::map<std::string, std::string>& host, const std::string& declaration,
                          const std::vector<std::string>& answers) {
    // The at() calls throw where a key is missing, so a caller must give the document, the path
    // and the project. The selection is empty here, as it is in the seed that ExpandInput makes
    // from the same host texts.
    CFixedHostTexts texts(host.at("document"), host.at("path"), std::string(), host.at("project"));
    // The same day that the recognise target takes as today. Being fixed, it also makes each run
    // write the same seeds.
    CFixedClock clock(CalendarDate{4, 12, 2002});
    std::string lines;
    // CFuzzPrompt takes the answers as one text with a line for each, the form they have in the
    // seed's answers field.
    for (const std::string& answer : answers) lines += answer + "\n";
    CFuzzPrompt prompt(lines);
    CMacroExpander expander;
    // The directory comes before the load, as the macro file is named without a path. The host
    // texts, clock and prompt are handed over by address, so they are declared before the expander
    // and live until the expansion is done.
    expander.SetDirectory(macroDir.string());
    expander.LoadMacroFile("Macro.txt");
    expander.SetHostAccess(&texts);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    // The declaration decides, not the template: an empty one means a plain expansion, in which no
    // arguments are laid.
    return declaration.empty() ? expander.Expand(templateText, PromptMode::InLines)
                               : expander.ExpandFunctionComment(templateText, declaration);
}

// The answers of the demo, in the order of its answers file.
std::vector<std::string> DemoAnswers(const fs::path& source) {
    std::vector<std::string> answers;
    std::istringstream lines(ReadFile(source / "idestandin/sample/answers.txt"));
    for (std::string line; std::getline(lines, line);) {
        // The last equals sign splits the line, so a label may hold one but an answer may not:
        // "a=b=c" gives the answer "c". A line that ends in the sign gives an empty answer, which
        // still counts in the order.
        const std::size_t equals = line.rfind('=');
        if (!line.empty() && line[0] != '#' && equals != std::string::npos)
            answers.push_back(line.substr(equals + 1));
    }
    return answers;
}

// The command lines of the README and the --help text, one argument a field.
const std::vector<std::vector<std::string>> kCommandLines = {
    {"file", "--document", "src/parser.c", "--project", "Parser"},
    {"function", "--answers", "answers.txt", "--date", "04/12/2002"},
    {"changelog", "--in-place", "--document", "src/parser.c", "--lines", "120-134"},
    {"file", "--in-place", "--document", "src/new.c", "--at", "1"},
    {"function", "--in-place", "--document", "main.c", "--lines", "12", "--project", "Demo"},
    {"template", "Note", "--in-place", "--document", "main.c", "--at", "3"},
    {"function", "--eol", "crlf", "--document", "/home/user/src/main.c"},
    {"function", "--no-input", "--eol", "lf", "--document", "main.c", "--answers", "/home/user/answers.txt"},
    {"template", "Review Remark", "--selection-file", "sel.txt", "--templates", "CommTemp.txt", "--macros",
     "Macro.txt"},
    {"function", "--answer", "Purpose=Reads the input", "--answer", "nLength_ARGUMENT=number of characters",
     "--strict"},
    {"list-templates", "--templates=CommTemp.txt"},
    {"list-macros", "--macros=Macro.txt"},
    {"--help"},
    {"-h"},
    {"--version"},
    {"--eol=keep", "--", "template", "-dash"},
    {"function", "--editor", "--document", "main.c", "--document-text", "-", "--declaration", "12", "--eol",
     "lf", "--reply", "Parses the input", "--reply="},
    {"file", "--editor", "--document-text", "-", "--at", "1", "--eol", "crlf"},
};

// What follows a comment in a document.
const char kRest[] = "int Parse(const char* pszText);\n";

// The template and macro files: the defaults, the documented examples and the golden cases'.
void WriteFileSeeds(const fs::path& out, const std::vector<fixtures::CGoldenCase>& cases,
                    const std::string& defaultTemplates, const std::string& defaultMacros) {
    const SeedFolder templateSeeds(out, "template_file");
    templateSeeds.Add("defaults", defaultTemplates);
    templateSeeds.Add("example", fixtures::kTemplateFileExample);
    templateSeeds.Add("example-then-defaults", Joined({fixtures::kTemplateFileExample, defaultTemplates}));
    std::string caseTemplates;
    for (const fixtures::CGoldenCase& golden : cases) {
        // The closing bracket is part of the marker because the opening and the closing tag share
        // it. A case named box gives [ANOTHER_TEMPL_box], its template, then [~ANOTHER_TEMPL_box]
        // and a line end.
        const std::string marker = "ANOTHER_TEMPL_" + golden.Name() + "]";
        caseTemplates += "[" + marker + golden.File("template.txt") + "[~" + marker + "\r\n";
    }
    // One seed holds the templates of all the cases, in contrast to the macro files below, which
    // get a seed each.
    templateSeeds.Add("golden-cases", caseTemplates);

    const SeedFolder macroSeeds(out, "macro_file");
    macroSeeds.Add("defaults", defaultMacros);
    macroSeeds.Add("example", fixtures::kMacroFileExample);
    macroSeeds.Add("example-then-defaults", Joined({fixtures::kMacroFileExample, defaultMacros}));
    for (const fixtures::CGoldenCase& golden : cases) {
        if (golden.HasFile("Macro.txt")) macroSeeds.Add(golden.Name(), golden.File("Macro.txt"));
    }
}

// Each golden case as the expand, recognise and arguments targets take it.
void WriteGoldenCaseSeeds(const fs::path& out, const std::vector<fixtures::CGoldenCase>& cases) {
    const SeedFolder expandSeeds(out, "expand");
    const SeedFolder argumentSeeds(out, "arguments");
    const SeedFolder recogniseSeeds(out, "recognise");
    for (const fixtures::CGoldenCase& golden : cases) {
        // The presence of a declaration is what marks a case as a function comment.
        const bool function = golden.HasFile("declaration.txt");
        // The expand target gets a function template with its arguments already laid in. The
        // recognise target below gets the raw template, since it lays the arguments itself from
        // the declaration.
        const std::string text = function ? golden.File("arguments.txt") : golden.File("template.txt");
        expandSeeds.Add(golden.Name(),
                        ExpandInput(text, HostTexts(golden), golden.File("Macro.txt"), Answers(golden)));
        // The expected text is followed by a line of code, so the recogniser has to find where the
        // comment ends. A mode setting other than "0" counts as prompts laid into lines.
        recogniseSeeds.Add(
            golden.Name(),
            RecogniseInput(ExpandInput(golden.File("template.txt"), HostTexts(golden),
                                       golden.File("Macro.txt"), Answers(golden)),
                           golden.File("expected.txt") + kRest,
                           golden.Setting("mode") == "0" ? PromptMode::Plain : PromptMode::InLines,
                           golden.File("declaration.txt")));
        if (function)
            argumentSeeds.Add(golden.Name(),
                              Joined({golden.File("declaration.txt"), golden.File("template.txt")}));
    }
}

// The default templates as the demo fills them in.
void WriteDemoSeeds(const fs::path& source, const fs::path& out, const std::string& defaultMacros) {
    const SeedFolder expandSeeds(out, "expand");
    const SeedFolder argumentSeeds(out, "arguments");
    const SeedFolder recogniseSeeds(out, "recognise");
    // There is no selection among these, and ExpandInput then leaves that field empty.
    // DemoExpansion needs the other three.
    const std::map<std::string, std::string> demoHost = {{"document", "Parser.cpp"},
                                                         {"path", "C:\\Work\\Translator\\Source\\Parser.cpp"},
                                                         {"project", "Translator"}};
    const std::string declaration = ReadFile(source / "tests/core/cases/function_box/declaration.txt");
    const std::vector<std::string> answers = DemoAnswers(source);
    CTemplateFile templates;
    templates.SetDirectory((source / "defaults").string());
    templates.Load("CommTemp.txt");
    // Has no host texts, clock or prompt, as it does no more than lay the argument list into the
    // function template.
    CMacroExpander expander;
    const std::string functionComment = templates.GetFunctionComment();
    expandSeeds.Add("defaults-file",
                    ExpandInput(templates.GetFileComment(), demoHost, defaultMacros, answers));
    expandSeeds.Add("defaults-function",
                    ExpandInput(expander.ExpandFunctionArguments(functionComment, declaration), demoHost,
                                defaultMacros, answers));
    expandSeeds.Add("defaults-changelog",
                    ExpandInput(templates.GetChangeLogComment(), demoHost, defaultMacros, answers));
    // Seeds are numbered from 0 by place in the store, so reordering the templates changes which
    // one a name stands for.
    for (std::size_t i = 0; i < templates.GetTemplateBodies().size(); ++i) {
        expandSeeds.Add("defaults-template-" + std::to_string(i),
                        ExpandInput(templates.GetTemplateBodies()[i], demoHost, defaultMacros, answers));
    }
    argumentSeeds.Add("defaults-function", Joined({declaration, functionComment}));
    const std::vector<std::pair<std::string, std::string>> storeComments = {
        {"file", templates.GetFileComment()},
        {"function", functionComment},
        {"changelog", templates.GetChangeLogComment()}};
    for (const auto& [name, body] : storeComments) {
        // Just the function comment gets a declaration, and that is what makes DemoExpansion lay
        // arguments for it.
        const std::string describes = name == "function" ? declaration : std::string();
        // The raw template and the same macros and answers go into both the seed and the
        // expansion, so that the text can be traced back to the template. Each expansion makes its
        // own prompt and so starts again at the first answer.
        recogniseSeeds.Add(
            "defaults-" + name,
            RecogniseInput(ExpandInput(body, demoHost, defaultMacros, answers),
                           DemoExpansion(source / "defaults", body, demoHost, describes, answers) + kRest,
                           PromptMode::InLines, describes));
    }
}

}  // namespace

// A declaration of each language with a reader of its own, with the function
// box and the language's name.
void WriteLanguageSeeds(const fs::path& source, const fs::path& out) {
    // These seeds have a third field, the language's name, which the other seeds of this target
    // leave out.
    const SeedFolder argumentSeeds(out, "arguments");
    const std::string functionBox = ReadFile(source / "tests/core/cases/function_box/template.txt");
    // Many of the samples put a lone bracket in a string, a comment or the body, or nest brackets
    // in the parameters, so that a reader which merely counted brackets would go astray.
    const std::vector<std::pair<std::string, std::string>> languageDeclarations = {
        {"python",
         "@app.route('/x', methods=['GET'])\nasync def f(self, a, b=1, *args, c: Dict[str, int] = {},\n"
         "      **kw) -> int:\n    \"\"\"(\"\"\"\n"},
        {"java",
         "@Override\npublic <T> List<T> sort(@Nullable final List<T> list, String... rest) throws E {\n"},
        {"csharp",
         "[HttpGet]\npublic Task<T> Get([FromRoute] int id, ref int n, params object[] r, string s = @\"(\") "
         "where T : new() {\n"},
        {"typescript",
         "export const f = async ({ a, b = 1 }: P, c?: number, ...rest: string[]): Promise<void> => {\n"
         "class C {\n  @Input()\n  set value(this: C, v: `${x}`) {}\n}\n"},
        {"go", "func (r *R) F(a, b int, c ...string) (n int, err error) {\n\ts := `(`\n}\n"},
        {"rust",
         "#[inline]\npub fn f<'a>(&'a mut self, (x, y): (i32, i32), mut b: Vec<T>) -> &'a str\n"
         "where T: Clone {\n    let c = '(';\n}\n"},
        {"kotlin",
         "@JvmStatic\nfun <T : Any> String.f(vararg items: T, b: String = \"(\"): Map<K, V> =\n    1\n"},
        {"swift",
         "@discardableResult\npublic func f<T: Equatable>(_ a: inout T, from b: String = \"(\") async "
         "throws\n"
         "    -> Bool\n    where T: P {\n}\n"},
        {"ruby", "def self.f(a, b = \"(\", *rest, key:, **opts, &blk)\nend\ndef g a, b\n"},
        {"lua", "local function f(a, b, ...) -- (\nend\nM.g = function(x)\n"},
        {"shell", "f() {\n  echo \"(\"\n}\nfunction g {\n"},
        {"r", "f <- function(a, na.rm = TRUE, ...) {\n  \"(\"\n}\n"},
        {"lisp", "(defun f (a &optional (b 1) &rest r)\n  \"(\" ; (\n  )\n(define (g x . y) x)\n"},
        {"perl", "sub f ($a, $b = 1, @rest) {\n  '(';\n}\nsub g {\n"},
        {"sql", "CREATE OR REPLACE FUNCTION f(IN a integer, b text DEFAULT '(') -- (\nRETURNS int AS $$\n"},
    };
    for (const auto& language : languageDeclarations)
        argumentSeeds.Add("language-" + language.first,
                          Joined({language.second, functionBox, language.first}));
}

int main(int argc, char** argv) {
    // The program's name and two arguments. With any other number it writes no seed and returns 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path source = argv[1];
    // Nothing here is cleared first: seeds left by an earlier run stay unless a new one has the
    // same name.
    const fs::path out = argv[2];
    const fs::path casesDir = source / "tests/core/cases";
    // Loaded once and shared by the two writers that use the golden cases.
    std::vector<fixtures::CGoldenCase> cases;
    for (const std::string& name : fixtures::CGoldenCase::NamesIn(casesDir.string()))
        cases.emplace_back((casesDir / name).string());
    const std::string defaultMacros = ReadFile(source / "defaults/Macro.txt");
    WriteFileSeeds(out, cases, ReadFile(source / "defaults/CommTemp.txt"), defaultMacros);
    WriteGoldenCaseSeeds(out, cases);
    WriteDemoSeeds(source, out, defaultMacros);
    WriteLanguageSeeds(source, out);
    const SeedFolder commandSeeds(out, "command_line");
    // Named by place in the list, with each argument as a field, so an argument with a blank in
    // it, such as "Review Remark", stays whole.
    for (std::size_t i = 0; i < kCommandLines.size(); ++i)
        commandSeeds.Add("readme-" + std::to_string(i), Joined(kCommandLines[i]));
    return 0;
}
