// The comment recogniser. The input holds, joined by NUL bytes, the expand
// target's seven fields (the template, the document name, its path, the
// selection, the project name, the text of Macro.txt and the answers, one a
// line, in the order asked), then a text to recognise the template in, the
// options (bits of the first byte: 1 plain prompt mode, 2 display columns, 4
// no host texts as hints) and the declaration that a function comment
// describes. The date is fixed.
//
// Two properties: a text that is recognised comes back byte for byte from the
// template expanded again with what the recogniser gave back; and a comment
// expanded from the template is recognised, with the same bytes again, and
// written again by the update unchanged, wherever that must hold (see
// RoundTripMustHold).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/CFuzzFile.h"
#include "fuzz/CFuzzInput.h"
#include "fuzz/CFuzzPrompt.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PromptTokens.h"
#include "macros/ArgumentList.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "macros/CExpansionTooLarge.h"
#include "clock/CFixedClock.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFault.h"
#include "comments/CRecalledPrompt.h"
#include "text/DisplayWidth.h"
#include "text/TextOps.h"

namespace {

enum Field {
    kTemplate,
    kDocument,
    kPath,
    kSelection,
    kProject,
    kMacroFile,
    kAnswers,
    kText,
    kOptions,
    kDeclaration
};

const CalendarDate kToday{4, 12, 2002};
// What follows a comment expanded for the round trip, after a byte that
// neither the template nor the comment holds (so that no line of the template
// can be read on that line).
const std::string kRestAfter = "\nint Parse(const char* pszText);\n";

struct Options {
    PromptMode mode = PromptMode::InLines;
    layout::Measure measure = layout::Measure::Bytes;
    bool hints = true;
};

Options OptionsOf(const std::string& field, const std::string& templateText) {
    const unsigned bits = field.empty() ? 0u : static_cast<unsigned char>(field[0]);
    Options options;
    // A function comment is laid into lines whatever the mode, as the engine expands it.
    const bool function = templateText.find(arglist::kArgumentTag) != std::string::npos;
    options.mode = (bits & 1u) != 0 && !function ? PromptMode::Plain : PromptMode::InLines;
    options.measure = (bits & 2u) != 0 ? layout::Measure::DisplayColumns : layout::Measure::Bytes;
    options.hints = (bits & 4u) == 0;
    return options;
}

bool IsFunction(const std::string& templateText) {
    return templateText.find(arglist::kArgumentTag) != std::string::npos;
}

// Line ends as LF; where the recogniser read stripped blanks, every line
// without its trailing blanks.
std::string Normalised(const std::string& text, bool stripBlanks) {
    const std::string lf = text::ConvertLineEnds(text, "\n");
    return stripBlanks ? text::WithoutTrailingBlanksOfLines(lf) : lf;
}

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

// The template expanded again with what the recogniser gave back (today's
// user macros where the comment gave none back), as far as the comment has
// its lines.
std::string ExpandAgain(const std::string& templateText, const Options& options,
                        const std::vector<std::string>& macroNames,
                        const std::vector<std::string>& macroValues, const RecognisedComment& comment) {
    const std::vector<std::string>& builtIns = CMacroExpander::BuiltInNames();
    const std::map<std::string, std::string>& stood = comment.values.builtIns;
    CFixedHostTexts host(ValueOf(stood, builtIns[0]), ValueOf(stood, builtIns[1]),
                         ValueOf(stood, builtIns[2]), ValueOf(stood, builtIns[3]), ValueOf(stood, "$USER$"));
    CalendarDate date = kToday;
    if (stood.count("$DATE$") != 0)
        FUZZ_CHECK(CFixedClock::Parse(stood.at("$DATE$"), date),
                   "the date recognised, " + FuzzShow(stood.at("$DATE$")) + ", is no date");
    CFixedClock clock(date);
    CRecalledPrompt prompt(comment.values.answers, nullptr);
    std::vector<std::string> values = macroValues;
    for (std::size_t i = 0; i < macroNames.size() && i < values.size(); ++i) {
        const auto found = comment.values.userMacros.find(macroNames[i]);
        if (found != comment.values.userMacros.end()) values[i] = found->second;
    }
    CMacroExpander expander;
    expander.SetMacros(macroNames, values);
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    expander.SetMeasure(options.measure);
    const std::string text = text::WithoutLeadingLines(templateText, comment.droppedLeadingLines);
    try {
        if (!IsFunction(text)) return expander.Expand(text, options.mode);
        std::vector<std::string> arguments;
        for (const ArgumentDescription& argument : comment.arguments) arguments.push_back(argument.argument);
        const arglist::ArgumentLines laid = expander.LayArgumentList(text, arguments);
        return expander.ExpandWithLabelledPrompts(laid.text, PromptMode::InLines, laid.labelledPrompts);
    } catch (const CExpansionTooLarge&) {
        FUZZ_CHECK(false, "the values recognised expand past the size limit");
    }
    return std::string();
}

// What the recogniser claims for a text it recognised: the bytes it takes come
// back from the template expanded again with what it gave back, but for their
// line ends and, where it says so, trailing blanks an editor stripped.
void CheckClaim(const std::string& templateText, const std::string& text, const Options& options,
                const CMacroExpander& today, const RecognisedComment& comment) {
    FUZZ_CHECK(comment.length <= text.size(), "the comment is longer than the text");
    if (comment.newLines > 0) return;  // the template gained lines: the comment lacks them
    std::string again =
        ExpandAgain(templateText, options, today.GetMacroNames(), today.GetMacroValues(), comment);
    if (comment.finalLineEndMissing) {
        FUZZ_CHECK(!again.empty() && again.back() == '\n',
                   "a final line end missing from an expansion without one: " + FuzzShow(again));
        again.pop_back();
        if (!again.empty() && again.back() == '\r') again.pop_back();
    }
    const std::string taken = text.substr(0, comment.length);
    FUZZ_CHECK(Normalised(again, comment.blanksStripped) == Normalised(taken, comment.blanksStripped),
               "the text recognised, " + FuzzShow(taken) + ", expands again as " + FuzzShow(again));
}

bool HoldsAny(const std::string& text, bool (*is)(unsigned char)) {
    return std::any_of(text.begin(), text.end(), [is](char c) { return is(static_cast<unsigned char>(c)); });
}

bool IsControlOrDollar(unsigned char c) { return c < 0x20 || c == 0x7F || c == '$'; }

// A user macro name that stands alone between two "$" signs.
bool IsDollarName(const std::string& name) {
    return name.size() >= 3 && name.front() == '$' && name.back() == '$' &&
           name.find('$', 1) == name.size() - 1;
}

struct Expansion {
    std::string text;
    std::vector<std::string> values;  // every text put in: host texts, macro values, answers, arguments
    bool tooLarge = false;
    // The template's last line, where it has no line end, is laid as with one.
    bool lastLineLaidAlike = true;
};

std::string ExpandWith(CMacroExpander& expander, const std::string& templateText, const CFuzzInput& input,
                       const Options& options, CFuzzPrompt& prompt) {
    expander.SetUserPrompt(&prompt);
    struct Reset {
        CMacroExpander& expander;
        ~Reset() { expander.SetUserPrompt(nullptr); }
    } reset{expander};
    return IsFunction(templateText) ? expander.ExpandFunctionComment(templateText, input.Field(kDeclaration))
                                    : expander.Expand(templateText, options.mode);
}

Expansion ExpandForRoundTrip(CMacroExpander& expander, const CFuzzInput& input, const Options& options) {
    Expansion expansion;
    CFuzzPrompt prompt(input.Field(kAnswers));
    const std::string& templateText = input.Field(kTemplate);
    try {
        expansion.text = ExpandWith(expander, templateText, input, options, prompt);
        if (!templateText.empty() && templateText.back() != '\n') {
            CFuzzPrompt again(input.Field(kAnswers));
            expansion.lastLineLaidAlike =
                ExpandWith(expander, templateText + "\n", input, options, again) == expansion.text + "\n";
        }
    } catch (const CExpansionTooLarge&) {
        expansion.tooLarge = true;
    } catch (const CTemplateFault&) {
        // A malformed settings line: nothing was written, so there is nothing to read back.
        expansion.tooLarge = true;
    }
    expansion.values = {input.Field(kDocument), input.Field(kPath), input.Field(kSelection),
                        input.Field(kProject)};
    const std::vector<std::string>& macroValues = expander.GetMacroValues();
    expansion.values.insert(expansion.values.end(), macroValues.begin(), macroValues.end());
    const std::size_t asked = std::min(prompt.Asked().size(), prompt.Answers().size());
    expansion.values.insert(expansion.values.end(), prompt.Answers().begin(),
                            prompt.Answers().begin() + static_cast<std::ptrdiff_t>(asked));
    if (IsFunction(templateText)) {
        for (const std::string& argument : arglist::ParseArguments(input.Field(kDeclaration)))
            expansion.values.push_back(argument);
    }
    return expansion;
}

// The bytes that the recogniser may take as probes, as it chooses them: those
// neither the template nor the text holds.
std::size_t FreeProbeBytes(const std::string& templateText, const std::string& text) {
    bool used[256] = {};
    for (unsigned char c : templateText) used[c] = true;
    for (unsigned char c : text) used[c] = true;
    std::size_t free = 0;
    for (int b = 2; b < 256; ++b) {
        const bool control = b < 0x20 && (b < 0x09 || b > 0x0D);
        const bool neverLeads = b >= 0x7F && (b < 0xC2 || b > 0xF4);
        if ((control || neverLeads) && !used[b]) ++free;
    }
    return free;
}

bool IsWide(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        text::ColumnCount columns;
        at += text::CharacterAt(text, at, columns);
        if (columns.value > 1) return true;
    }
    return false;
}

// Where an expansion must be recognised, as the recogniser promises it for
// the comments that users' templates give:
// - the template has a line that is not blank (a blank template is none);
// - no text put in holds a "$" or a control byte (a line break among them):
//   a "$" put in can form a token anew, which the template does not show, and
//   a line break in a value is found only where today's texts hold it;
// - the user macros are named between two "$" signs, and every "$" of the
//   template belongs to a token that stands alone (PromptsStandAlone): a name
//   without "$" may stand inside the values and the labels, where no place of
//   the template shows it;
// - the comment has at most 256 lines, as far as a value is looked for below its own;
// - where display columns are counted, every text is valid UTF-8 (the
//   command line counts them only then), and no text put in holds a wide
//   character: one that a wrap moves on to the next piece leaves a blank
//   column that no probe stands for;
// - laid into lines, no text put in ends with a blank: trailing blanks can
//   wrap on to a last continuation line of blanks alone, and the comment
//   without that line is an expansion as well (with the value without them),
//   which the recogniser takes, as it takes the shortest;
// - the template and the comment leave the recogniser bytes for its probes;
// - the template's last line, where it has no line end, is laid as it is with
//   one: the engine puts the continuation lines of a value that wraps there
//   after it without a line end between them, and the recogniser reads a last
//   line without one as a stretch of a single line.
bool RoundTripMustHold(const std::string& templateText, const Expansion& expansion, const Options& options,
                       const std::vector<std::string>& macroNames) {
    if (expansion.tooLarge || !expansion.lastLineLaidAlike) return false;
    const std::vector<std::string> lines = layout::SplitLines(templateText);
    if (std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find_first_not_of(" \t\r\n") == std::string::npos;
        }))
        return false;
    for (const std::string& value : expansion.values) {
        if (HoldsAny(value, IsControlOrDollar)) return false;
        if (options.mode == PromptMode::InLines && !value.empty() && value.back() == ' ') return false;
        if (options.measure == layout::Measure::DisplayColumns &&
            (IsWide(value) || !text::IsValidUtf8(value)))
            return false;
    }
    if (options.measure == layout::Measure::DisplayColumns && !text::IsValidUtf8(templateText)) return false;
    if (!std::all_of(macroNames.begin(), macroNames.end(), IsDollarName)) return false;
    std::vector<std::string> tokens = macroNames;
    tokens.push_back(arglist::kArgumentTag);
    if (!fuzztokens::PromptsStandAlone(templateText, options.mode, tokens)) return false;
    if (std::count(expansion.text.begin(), expansion.text.end(), '\n') > 256) return false;
    return FreeProbeBytes(templateText, expansion.text) >= 16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFuzzInput input(data, size);
    const std::string& templateText = input.Field(kTemplate);
    const Options options = OptionsOf(input.Field(kOptions), templateText);

    CFixedHostTexts host(input.Field(kDocument), input.Field(kPath), input.Field(kSelection),
                         input.Field(kProject));
    CFixedClock clock(kToday);
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetMeasure(options.measure);
    if (input.FieldCount() > kMacroFile) {
        CFuzzFile::Write("Macro.txt", input.Field(kMacroFile));
        expander.SetDirectory(CFuzzFile::Directory());
        FUZZ_CHECK(expander.LoadMacroFile("Macro.txt") == ReadStatus::Read, "the macro file was not read");
    }
    CCommentRecogniser recogniser(expander.GetMacroNames(), expander.GetMacroValues());
    recogniser.SetMeasure(options.measure);
    // The update always knows the declaration, and tells it, as the command line does.
    recogniser.SetArgumentHints(arglist::ParseArguments(input.Field(kDeclaration)));
    if (options.hints) {
        recogniser.SetHostHints(input.Field(kDocument), input.Field(kPath), input.Field(kSelection),
                                input.Field(kProject));
    }

    // Any text: what is recognised in it is what the recogniser claims.
    const std::string& text = input.Field(kText);
    RecognisedComment comment;
    if (recogniser.Recognise(templateText, text, options.mode, comment))
        CheckClaim(templateText, text, options, expander, comment);

    // An expansion of the template: recognised, with its bytes again.
    const Expansion expansion = ExpandForRoundTrip(expander, input, options);
    if (!RoundTripMustHold(templateText, expansion, options, expander.GetMacroNames())) return 0;
    const std::string& made = expansion.text;
    // Where the template's last line has no line end, the comment ends on it
    // even where its values leave it empty: a text after it would stand on it.
    const bool endsLine = !made.empty() && made.back() == '\n' && templateText.back() == '\n';
    std::string found = endsLine ? made + kRestAfter : made;
    // The rest begins with a line no value can run on to.
    if (endsLine) {
        for (int b = 0x21; b < 0x7F; ++b) {
            const char c = static_cast<char>(b);
            if (templateText.find(c) == std::string::npos && made.find(c) == std::string::npos) {
                found.insert(made.size(), 1, c);
                break;
            }
        }
    }
    const bool recognised = endsLine ? recogniser.Recognise(templateText, found, options.mode, comment)
                                     : recogniser.RecogniseWhole(templateText, found, options.mode, comment);
    FUZZ_CHECK(recognised, "the comment " + FuzzShow(made) + " was not recognised");
    CheckClaim(templateText, found, options, expander, comment);
    FUZZ_CHECK(comment.length == made.size(), "the comment " + FuzzShow(made) + " was recognised as " +
                                                  FuzzShow(found.substr(0, comment.length)));
    FUZZ_CHECK(comment.newLines == 0 && comment.newPrompts.empty(),
               "the comment " + FuzzShow(made) + " was taken to lack lines of its template");

    // Written again from what stood in it, with nothing changed, it stays as it
    // is: with today's texts where the recogniser was told them, as the
    // command line tells it; else with the ones that stood (where values run
    // on to each other, which of them is today's is told by today's texts
    // alone).
    CCommentUpdate update(expander, options.hints ? &host : nullptr, nullptr, &clock);
    std::string written;
    try {
        written = update.Write(templateText, options.mode, comment, input.Field(kDeclaration));
    } catch (const CExpansionTooLarge&) {
        FUZZ_CHECK(false, "the comment " + FuzzShow(made) + " written again passes the size limit");
    }
    FUZZ_CHECK(written == made,
               "the comment " + FuzzShow(made) + " was written again as " + FuzzShow(written));
    FUZZ_CHECK(update.AskedPrompts().empty() && update.DroppedArguments().empty(),
               "the comment " + FuzzShow(made) + " written again asked a prompt or dropped an argument");
    return 0;
}
