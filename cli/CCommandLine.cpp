/*
 * Turns the program's arguments into a CliOptions or throws a usage error. ReadOption looks up
 * each option in kOptionRules and applies it at once, while the other arguments are collected;
 * ReadCommand then reads the command and its operands from those. Conflicts between options are
 * judged only after that, since options may stand in any order, before or after the command. check
 * and update --all go through CheckTreeCombination; the other commands go through
 * TakeDocumentOperands, which fills in fields that CheckCombination then reads. The CliOptions
 * methods near the end derive their answers from the finished fields.
 */
#include "cli/CCommandLine.h"

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "clock/CFixedClock.h"
#include "clock/CSystemClock.h"
#include "languages/CLanguageTable.h"

namespace {

// Guards the std::stoi calls below, which would otherwise throw exceptions of their own or accept
// a sign or trailing text. The limit counts characters, so 0000000012 with its ten digits is
// refused although its value is small. Zero passes here; the callers refuse it.
bool IsDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;  // nine digits cannot overflow an int
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Stores an inclusive range: 12-20 gives firstLine 12 and lastLine 20, and a lone 7 gives 7 for
// both. The options change only after both ends have passed.
void ParseLines(const std::string& text, CliOptions& options) {
    const std::string bad =
        "bad line range '" + text + "': expected A-B with 1 <= A <= B, or a single line A";
    // Only the first dash splits. 3-5-9 leaves 5-9 as the last line, which IsDigits refuses; 5-
    // and -5 leave one end empty, which it refuses as well.
    const std::size_t dash = text.find('-');
    const std::string first = dash == std::string::npos ? text : text.substr(0, dash);
    const std::string last = dash == std::string::npos ? text : text.substr(dash + 1);
    if (!IsDigits(first) || !IsDigits(last)) throw CCliError::Usage(bad);
    const int a = std::stoi(first);
    const int b = std::stoi(last);
    if (a < 1 || b < a) throw CCliError::Usage(bad);
    options.firstLine = a;
    options.lastLine = b;
}

// option is the name to show in the message, as --at and --declaration share this code. The digits
// are tested first, so that std::stoi only sees a text that it can convert.
int ParseLineNumber(const std::string& text, const std::string& option) {
    if (!IsDigits(text) || std::stoi(text) < 1) {
        throw CCliError::Usage("bad line '" + text + "' for " + option + ": expected a line number from 1");
    }
    return std::stoi(text);
}

LineEndChoice ParseLineEnds(const std::string& text) {
    if (text == "lf") return LineEndChoice::Lf;
    if (text == "crlf") return LineEndChoice::CrLf;
    if (text == "keep") return LineEndChoice::Keep;
    throw CCliError::Usage("bad line end '" + text + "': expected lf, crlf or keep");
}

// Date and time are both parsed into options.date. hasDate and hasTime record which of them was
// given, and FixedClock takes over only those parts.
void ParseDate(const std::string& text, CliOptions& options) {
    if (!CFixedClock::Parse(text, options.date)) {
        throw CCliError::Usage("bad date '" + text + "': expected a day of the calendar as DD/MM/YYYY");
    }
    options.hasDate = true;
}

void ParseTime(const std::string& text, CliOptions& options) {
    if (!CFixedClock::ParseTime(text, options.date))
        throw CCliError::Usage("bad time '" + text + "': expected HH:MM, from 00:00 to 23:59");
    options.hasTime = true;
}

// Checks the form only and hands the same entry back. An empty prompt or answer passes, and
// further = signs stay in the entry. The result refers to the argument, so it must not outlive it.
const std::string& CheckedAnswer(const std::string& entry) {
    if (entry.find('=') == std::string::npos) {
        throw CCliError::Usage("bad answer '" + entry + "': expected PROMPT=ANSWER");
    }
    return entry;
}

// A comma-separated list, its empty items left out.
std::vector<std::string> ListItems(const std::string& text) {
    std::vector<std::string> items;
    // With "c,,h", begin 0 gives c, begin 2 finds an empty item and skips it, and begin 3 gives h.
    // begin then becomes 5, past the size of 4, which ends the loop.
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) items.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

// --language as the table names it. An editor's buffer (--document-text)
// has the file type its user gave it, which may be none of the table's: the
// document's file name tells then.
void ReadLanguage(CliOptions& options) {
    if (options.language.empty()) return;
    const SourceLanguage* language = CLanguageTable::Named(options.language);
    // An unknown name is an error only without --document-text, so this must run after every
    // option has been read.
    if (!language && options.documentText.empty()) {
        throw CCliError::Usage("--language '" + options.language + "' names no language; the languages are " +
                               CLanguageTable::Names());
    }
    // Keeps the table's own name for the language. When it is cleared instead, LanguageFor goes by
    // the path.
    options.language = language ? language->name : std::string();
}

// A later --ext replaces the earlier list. A text of commas alone gives no items and is refused
// like an empty one, so a list that is not empty shows later that the option was given.
void ParseExtensions(const std::string& text, TreeOptions& tree) {
    tree.extensions = ListItems(text);
    if (tree.extensions.empty()) throw CCliError::Usage("--ext needs extensions, such as c,h,cpp");
}

// Flags are only ever set here, so repeated options add up: --also date,macros followed by --also
// project compares all three.
void ParseAlso(const std::string& text, TreeOptions& tree) {
    const std::vector<std::string> items = ListItems(text);
    if (items.empty()) throw CCliError::Usage("--also needs what to compare: date, project or macros");
    for (const std::string& item : items) {
        if (item == "date") {
            tree.alsoDate = true;
        } else if (item == "project") {
            tree.alsoProject = true;
        } else if (item == "macros") {
            tree.alsoMacros = true;
        } else {
            throw CCliError::Usage("bad --also '" + item + "': expected date, project or macros");
        }
    }
}

// A plain --missing arrives as the empty text, and so does --missing= with nothing after it; both
// ask for Headers.
TreeOptions::Missing ParseMissing(const std::string& text) {
    if (text.empty()) return TreeOptions::Missing::Headers;
    if (text == "all") return TreeOptions::Missing::All;
    throw CCliError::Usage("bad --missing '" + text + "': expected --missing or --missing=all");
}

// Accepts 1 to 999999999, the upper end coming from IsDigits; no smaller limit is applied here.
int ParseJobs(const std::string& text) {
    if (!IsDigits(text) || std::stoi(text) < 1)
        throw CCliError::Usage("bad --jobs '" + text + "': expected a number from 1");
    return std::stoi(text);
}

TreeOptions::Format ParseFormat(const std::string& text) {
    if (text == "gnu") return TreeOptions::Format::Gnu;
    if (text == "json") return TreeOptions::Format::Json;
    throw CCliError::Usage("bad format '" + text + "': expected gnu or json");
}

// Every option once: its names, whether it takes a value, and what it sets.
enum class Takes {
    // Giving such an option as --name=value is an error.
    Nothing,
    // The value may be empty, as in --project=, and it is up to apply to accept or refuse it.
    Value,
    FileName,       // a value that may not be empty
    OptionalValue,  // a value only as --name=value
};

// One row of the option table. ReadOption uses takes to settle where the value comes from and then
// calls apply, whose value is empty when none was given. apply is a plain function pointer, so the
// lambdas in the table cannot capture anything and work only on the options passed to them.
struct OptionRule {
    const char* name;
    const char* shortName;  // or null
    Takes takes;
    void (*apply)(CliOptions& options, const std::string& value);
};

// The rows are applied in the order of the arguments, not of the table. Where a row assigns, the
// last use wins, as with --document; --answer, --answers and --reply append. A row can judge its
// own value only: options that conflict with it may not have been read yet, so such rules belong
// in the checks that follow the parsing.
const OptionRule kOptionRules[] = {
    {"--help", "-h", Takes::Nothing, [](CliOptions& o, const std::string&) { o.help = true; }},
    {"--version", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.version = true; }},
    {"--templates", nullptr, Takes::FileName,
     [](CliOptions& o, const std::string& v) { o.templatesFile = v; }},
    {"--macros", nullptr, Takes::FileName, [](CliOptions& o, const std::string& v) { o.macrosFile = v; }},
    {"--document", nullptr, Takes::FileName, [](CliOptions& o, const std::string& v) { o.document = v; }},
    {"--project", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { o.project = v; }},
    {"--selection-file", nullptr, Takes::FileName,
     [](CliOptions& o, const std::string& v) { o.selectionFile = v; }},
    {"--lines", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { ParseLines(v, o); }},
    {"--at", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.atLine = ParseLineNumber(v, "--at"); }},
    {"--date", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { ParseDate(v, o); }},
    {"--time", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { ParseTime(v, o); }},
    {"--user", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) {
         // The flag tells an empty --user from none at all: LoginName then returns the empty name
         // instead of asking the platform.
         o.user = v;
         o.hasUser = true;
     }},
    {"--answer", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.answers.push_back(CheckedAnswer(v)); }},
    {"--answers", nullptr, Takes::FileName,
     [](CliOptions& o, const std::string& v) { o.answerFiles.push_back(v); }},
    {"--strict", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.settings.answers.strict = true; }},
    {"--lenient", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.settings.answers.lenient = true; }},
    {"--no-input", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.noInput = true; }},
    {"--add-always", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.addAlways = true; }},
    {"--todays-date", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.settings.update.renewDate = true; }},
    {"--drop-removed", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.settings.update.dropRemoved = true; }},
    {"--in-place", "-i", Takes::Nothing, [](CliOptions& o, const std::string&) { o.inPlace = true; }},
    {"--allow-new-owner", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.allowNewOwner = true; }},
    {"--break-hard-links", nullptr, Takes::Nothing,
     [](CliOptions& o, const std::string&) { o.breakHardLinks = true; }},
    {"--declaration", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.declarationLine = ParseLineNumber(v, "--declaration"); }},
    {"--language", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { o.language = v; }},
    {"--document-text", nullptr, Takes::FileName,
     [](CliOptions& o, const std::string& v) { o.documentText = v; }},
    {"--editor", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.editor = true; }},
    {"--reply", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { o.replies.push_back(v); }},
    {"--eol", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.settings.lineEnds = ParseLineEnds(v); }},
    {"--all", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.tree.all = true; }},
    {"--dry-run", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.tree.dryRun = true; }},
    {"--ext", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { ParseExtensions(v, o.tree); }},
    {"--git", nullptr, Takes::Nothing, [](CliOptions& o, const std::string&) { o.tree.git = true; }},
    {"--document-root", nullptr, Takes::FileName,
     [](CliOptions& o, const std::string& v) { o.tree.documentRoot = v; }},
    {"--also", nullptr, Takes::Value, [](CliOptions& o, const std::string& v) { ParseAlso(v, o.tree); }},
    {"--missing", nullptr, Takes::OptionalValue,
     [](CliOptions& o, const std::string& v) { o.tree.missing = ParseMissing(v); }},
    {"--format", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.tree.format = ParseFormat(v); }},
    {"--jobs", nullptr, Takes::Value,
     [](CliOptions& o, const std::string& v) { o.tree.jobs = ParseJobs(v); }},
};

// Compares whole names, so shortened long options and joined short ones are not found. Null means
// that the name is unknown.
const OptionRule* RuleNamed(const std::string& name) {
    for (const OptionRule& rule : kOptionRules) {
        if (name == rule.name || (rule.shortName && name == rule.shortName)) return &rule;
    }
    return nullptr;
}

// Must hold the same names as CommandNamed. ReadCommand uses it to refuse "update check" instead
// of taking check for a document; a command left out here would be read as a file name after
// update.
bool IsCommandName(const std::string& name) {
    for (const char* command : {"file", "function", "changelog", "template", "update", "list-templates",
                                "list-macros", "init", "check"}) {
        if (name == command) return true;
    }
    return false;
}

// Also turns the kind of comment after update into a command. ReadCommand has tested that word by
// then, so the error below can only concern the first word.
CliCommand CommandNamed(const std::string& name) {
    if (name == "file") return CliCommand::FileComment;
    if (name == "function") return CliCommand::FunctionComment;
    if (name == "changelog") return CliCommand::ChangeLogComment;
    if (name == "template") return CliCommand::Template;
    if (name == "update") return CliCommand::Update;
    if (name == "list-templates") return CliCommand::ListTemplates;
    if (name == "list-macros") return CliCommand::ListMacros;
    if (name == "init") return CliCommand::Init;
    if (name == "check") return CliCommand::Check;
    throw CCliError::Usage("unknown command '" + name + "'");
}

// Reads the option at args[at] and its value, which may be the next argument
// (at then moves on to it).
void ReadOption(const std::vector<std::string>& args, std::size_t& at, CliOptions& options) {
    const std::string& arg = args[at];
    // "--name=value" gives the value in the same argument.
    std::string name = arg;
    std::string value;
    bool hasInlineValue = false;
    const std::size_t equals = arg.find('=');
    // Splits at the first = only, so --answer=Title=Notes has the name --answer and the value
    // Title=Notes. Short options have no such form: -i=x is looked up whole and not found.
    if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        hasInlineValue = true;
    }
    const OptionRule* rule = RuleNamed(name);
    if (!rule) throw CCliError::Usage("unknown option '" + name + "'");
    if (rule->takes == Takes::Nothing) {
        if (hasInlineValue) throw CCliError::Usage("option '" + name + "' takes no value");
    } else if (rule->takes == Takes::OptionalValue) {
        // The next argument is never its value: it may be a PATH.
    } else {
        if (!hasInlineValue) {
            if (at + 1 >= args.size()) throw CCliError::Usage("option '" + name + "' needs a value");
            // The next argument is taken whatever it starts with, which lets "--document -" name
            // standard input. Moving at on makes the loop in Parse skip the value.
            value = args[++at];
        }
        // Covers both --document= and an empty next argument. Later checks read an empty file name
        // as an option that was not given, so it must not get through.
        if (rule->takes == Takes::FileName && value.empty()) {
            throw CCliError::Usage("option '" + name + "' needs a file name");
        }
    }
    rule->apply(options, value);
}

// The command and its operand, from the arguments that are not options.
void ReadCommand(const std::vector<std::string>& positional, CliOptions& options) {
    if (positional.empty()) throw CCliError::Usage("no command given");
    options.command = CommandNamed(positional[0]);
    // Every further word is a PATH here. After update --all, the word file is therefore a path and
    // not a kind of comment.
    if (options.IsTreeCommand()) {
        options.tree.paths.assign(positional.begin() + 1, positional.end());
        return;
    }
    // used counts the words that already have a meaning; the rest are documents. For "update
    // template head a.cpp" it goes from 1 to 2 at the kind and to 3 at the template's name, which
    // leaves a.cpp.
    std::size_t used = 1;
    // For update this becomes the kind of comment, so that the template's name is required and
    // read by the same code in both forms.
    CliCommand named = options.command;
    // update takes the kind of comment; any other word but a command's name is a document.
    if (options.command == CliCommand::Update && positional.size() > 1) {
        const std::string& kind = positional[1];
        const bool isKind = kind == "file" || kind == "function" || kind == "changelog" || kind == "template";
        if (isKind) {
            options.updateKind = CommandNamed(kind);
            named = options.updateKind;
            used = 2;
        } else if (IsCommandName(kind)) {
            // A file that bears a command's name can still be given as ./check, which differs from
            // the bare name.
            throw CCliError::Usage("update works on file, function, changelog or template NAME, not '" +
                                   kind + "'");
        }
    }
    if (named == CliCommand::Template) {
        // For "update template" alone, size and used are both 2, and positional[used] would lie
        // past the end.
        if (positional.size() < used + 1) {
            throw CCliError::Usage("the command 'template' needs the name of a template");
        }
        options.templateName = positional[used];
        ++used;
    }
    // The lists and init take no operands, so a word left over is an error for them.
    const bool takesDocuments = options.IsCommentCommand() || options.command == CliCommand::Template ||
                                options.command == CliCommand::Update;
    if (!takesDocuments && positional.size() > used) {
        throw CCliError::Usage("unexpected argument '" + positional[used] + "'");
    }
    options.documents.assign(positional.begin() + static_cast<std::ptrdiff_t>(used), positional.end());
}

// FILE operands name the documents. Without --in-place there is one, whose
// whole text goes to standard output with the change, as sed gives it.
void TakeDocumentOperands(CliOptions& options) {
    // Refused before anything else, because an empty document field means that no document was
    // given.
    for (const std::string& document : options.documents) {
        if (document.empty()) throw CCliError::Usage("a FILE operand needs a file name, not ''");
    }
    if (!options.documents.empty()) {
        const std::string& first = options.documents.front();
        if (!options.document.empty()) {
            throw CCliError::Usage("--document and the FILE operands both name documents; give one of them");
        }
        if (options.editor) {
            throw CCliError::Usage("--editor names the document with --document, not as '" + first + "'");
        }
        if (!options.documentText.empty()) {
            throw CCliError::Usage("--document-text gives the text of --document, not of '" + first + "'");
        }
        if (!options.inPlace) {
            if (options.documents.size() > 1) {
                throw CCliError::Usage("standard output takes the text of one document, not also '" +
                                       options.documents[1] + "'; --in-place (-i) writes each of them");
            }
            if (first == "-") throw CCliError::Usage("a FILE operand names a file, not standard input ('-')");
            // From here on the single operand is found where --document would have put it.
            // printDocument keeps the difference: the whole text is wanted, not just the comment.
            options.document = first;
            options.documents.clear();
            options.printDocument = true;
        }
    } else if (!options.inPlace) {
        // With neither operands nor --in-place, no document is rewritten, so the place in it need
        // not be known.
        return;
    }
    // A file comment goes at the top, and update looks for one there.
    if (options.TakesDocumentLines() || !options.HasDocument()) return;
    if (options.command == CliCommand::FileComment || options.command == CliCommand::Update) {
        // Filled in as if the user had given --at 1. This has to happen before CheckCombination,
        // whose rules about places work on the result.
        options.atLine = 1;
    } else {
        throw CCliError::Usage(
            std::string(options.inPlace ? "--in-place" : "a FILE operand") +
            " needs to know where in the document: --lines A-B, --at N or --declaration N");
    }
}

// Standard input holds one text; only one option may take it.
void CheckStandardInputUsers(const CliOptions& options) {
    // Each use of - counts, so "--answers -" given twice is refused, as is "--selection-file -"
    // together with "--answers -".
    int users = options.selectionFile == "-" ? 1 : 0;
    for (const std::string& file : options.answerFiles) users += file == "-" ? 1 : 0;
    // The document counts only when the command works on its lines. If --document-text is given,
    // the text comes from there, and --document is not counted even when it is -.
    if (options.TakesDocumentLines()) {
        if (options.documentText.empty() ? options.document == "-" : options.documentText == "-") ++users;
    }
    if (users > 1) throw CCliError::Usage("standard input ('-') can give only one of the texts");
}

// The options that say where in the document the command works, as given.
std::vector<std::string> PlaceOptions(const CliOptions& options) {
    // The order is fixed and does not follow the command line. Messages name the first entry, or
    // the first two when they conflict.
    std::vector<std::string> given;
    if (options.HasLines()) given.push_back("--lines");
    if (options.HasInsertionPoint()) given.push_back("--at");
    if (options.HasDeclaration()) given.push_back("--declaration");
    return given;
}

void CheckDocumentLines(const CliOptions& options) {
    const std::vector<std::string> places = PlaceOptions(options);
    if (places.size() > 1) {
        throw CCliError::Usage(places[0] + " and " + places[1] + " both say where in the document; give one");
    }
    if (!options.documentText.empty()) {
        if (places.empty()) {
            throw CCliError::Usage(
                "--document-text gives the document's lines; it needs --lines, --at or "
                "--declaration");
        }
        if (options.document == "-") {
            throw CCliError::Usage(
                "--document - and --document-text both give the document's text; give one");
        }
    }
    if (places.empty()) return;
    // A place only means something in a text with lines to count; either of the two options can
    // supply it.
    if (!options.HasDocument() && options.documentText.empty()) {
        throw CCliError::Usage(places[0] + " needs --document");
    }
    if (!options.selectionFile.empty()) {
        throw CCliError::Usage(places[0] + " and --selection-file both give the selection; give one");
    }
}

// Runs after CheckDocumentLines, which leaves at most one place; the last test here adds that
// there must be one.
void CheckEditor(const CliOptions& options) {
    if (!options.editor) return;
    if (options.command != CliCommand::Template && options.command != CliCommand::Update &&
        !options.IsCommentCommand()) {
        throw CCliError::Usage("--editor works for comments and templates only");
    }
    if (options.inPlace) throw CCliError::Usage("--editor leaves the writing to the editor, not --in-place");
    if (!options.TakesDocumentLines()) {
        throw CCliError::Usage("--editor needs the document's lines: --lines, --at or --declaration");
    }
}

// The first broken rule throws, so the order of the checks decides which message is seen when
// several are broken. The fields are read as TakeDocumentOperands left them, not purely as the
// user typed them.
void CheckCombination(const CliOptions& options) {
    if (options.command == CliCommand::Init) {
        if (!options.templatesFile.empty() || !options.macrosFile.empty()) {
            throw CCliError::Usage(
                "init writes into the folder that the files are read from without flags; "
                "set TAVELIN_DIR to choose it, not --templates or --macros");
        }
        if (options.inPlace) {
            throw CCliError::Usage("--in-place writes comments and templates only, not the default files");
        }
    }
    CheckStandardInputUsers(options);
    CheckDocumentLines(options);
    CheckEditor(options);
    if (options.addAlways && options.command != CliCommand::FileComment) {
        throw CCliError::Usage("--add-always belongs to the command 'file'");
    }
    if (options.settings.update.renewDate && options.command != CliCommand::Update &&
        options.command != CliCommand::FileComment) {
        throw CCliError::Usage("--todays-date belongs to the commands 'update' and 'file'");
    }
    if (options.settings.update.dropRemoved && options.command != CliCommand::Update) {
        throw CCliError::Usage("--drop-removed belongs to the command 'update'");
    }
    // Everything below concerns --in-place alone. A rule that holds without it must stand above
    // this return.
    if (!options.inPlace) return;
    if (options.command == CliCommand::ListTemplates || options.command == CliCommand::ListMacros) {
        throw CCliError::Usage("--in-place writes comments and templates only, not lists");
    }
    if (!options.HasDocument())
        throw CCliError::Usage("--in-place needs the documents: FILE... or --document");
    if (!options.documentText.empty()) {
        throw CCliError::Usage(
            "--in-place writes the file of --document; --document-text does not go with it");
    }
    if (!options.document.empty() && !options.documents.empty()) {
        throw CCliError::Usage("--document and the FILE operands both name documents; give one of them");
    }
    // InPlaceDocuments gives either the one of --document or the operands, so this loop covers
    // both ways of naming them.
    for (const std::string& document : options.InPlaceDocuments()) {
        if (document == "-") throw CCliError::Usage("--in-place writes files, not standard output ('-')");
    }
}

// check and update --all work on whole files, the ones of their PATHs.
void CheckTreeCombination(const CliOptions& options) {
    const std::string command = options.command == CliCommand::Check ? "check" : "update --all";
    const std::vector<std::string> places = PlaceOptions(options);
    if (!places.empty())
        throw CCliError::Usage(command + " reads whole files; " + places[0] + " does not go with it");
    if (options.editor) throw CCliError::Usage("--editor does not go with " + command);
    if (!options.language.empty() && options.documentText.empty())
        throw CCliError::Usage("--language does not go with " + command +
                               ", which reads each file as the language of its name; it names the language "
                               "of one buffer, check --document-text");
    if (!options.selectionFile.empty())
        throw CCliError::Usage("--selection-file does not go with " + command);
    if (options.addAlways) throw CCliError::Usage("--add-always belongs to the command 'file'");
    if (options.settings.update.renewDate)
        throw CCliError::Usage("--todays-date does not go with " + command +
                               "; --also date compares the date");
    const TreeOptions& tree = options.tree;
    // An empty --project= counts as not given here, as there would be no name to compare with.
    if (tree.alsoProject && options.project.empty())
        throw CCliError::Usage("--also project compares with the project of --project NAME; give it");
    if (options.command == CliCommand::Check) {
        if (options.inPlace)
            throw CCliError::Usage("check writes nothing; update --all writes what it reports");
        if (tree.dryRun) throw CCliError::Usage("--dry-run belongs to update --all");
        if (options.settings.update.dropRemoved)
            throw CCliError::Usage("--drop-removed belongs to the command 'update'");
        // The buffer takes the place of the PATHs, so this case returns before the rule at the end
        // that asks for at least one. --document may go with it; without --document-text it is
        // refused below.
        if (!options.documentText.empty()) {
            if (!tree.paths.empty())
                throw CCliError::Usage("--document-text gives the one text to check; no PATH goes with it");
            return;
        }
        if (!options.document.empty())
            throw CCliError::Usage(
                "check names its files as PATHs; --document goes with --document-text only");
    } else {
        if (tree.missing != TreeOptions::Missing::None) throw CCliError::Usage("--missing belongs to check");
        if (tree.format != TreeOptions::Format::Gnu) throw CCliError::Usage("--format belongs to check");
        if (!options.documentText.empty() || !options.document.empty())
            throw CCliError::Usage("update --all writes the files of its PATHs; give them as PATHs");
    }
    // Reached by update --all and by check without --document-text, the cases that have only their
    // PATHs to work on.
    if (tree.paths.empty()) throw CCliError::Usage(command + " needs a PATH: a file or a folder");
    for (const std::string& path : tree.paths) {
        if (path == "-") throw CCliError::Usage(command + " reads files, not standard input ('-')");
    }
}

// The options of check and update --all belong to them alone.
void CheckTreeOptionsUnused(const CliOptions& options) {
    const TreeOptions& tree = options.tree;
    // Holds the defaults, to compare with the fields for which neither empty nor false marks the
    // unset state.
    const TreeOptions none;
    // Names the first option found in this order. An empty list of extensions or an empty root
    // proves that its option was not given, since ParseExtensions and the FileName rule refuse
    // empty values. An option added to TreeOptions needs its own test here, or the other commands
    // would ignore it silently.
    const char* given = tree.all                                               ? "--all"
                        : tree.dryRun                                          ? "--dry-run"
                        : !tree.extensions.empty()                             ? "--ext"
                        : tree.git                                             ? "--git"
                        : !tree.documentRoot.empty()                           ? "--document-root"
                        : tree.alsoDate || tree.alsoProject || tree.alsoMacros ? "--also"
                        : tree.missing != none.missing                         ? "--missing"
                        : tree.format != none.format                           ? "--format"
                        : tree.jobs != none.jobs                               ? "--jobs"
                                                                               : nullptr;
    if (!given) return;
    // --all stands first in the chain, so it is the option named whenever this holds. It has its
    // own message because the one below speaks of update --all as its home.
    if (tree.all) throw CCliError::Usage("--all belongs to the command 'update'");
    throw CCliError::Usage(std::string(given) + " belongs to check and update --all");
}

}  // namespace

// An empty name given with --user is returned as it is.
std::string CliOptions::LoginName() const { return hasUser ? user : CCliPlatform::LoginName(); }

// Null means that neither --date nor --time was given, so a caller must test the result before
// using it.
std::unique_ptr<CFixedClock> CliOptions::FixedClock() const {
    if (!hasDate && !hasTime) return nullptr;
    // Starts from the system clock so that the part not given keeps its present value: --time
    // 09:30 alone stands for today at 09:30.
    CalendarDate fixed = CSystemClock().Today();
    if (hasDate) {
        fixed.day = date.day;
        fixed.month = date.month;
        fixed.year = date.year;
    }
    if (hasTime) {
        fixed.hour = date.hour;
        fixed.minute = date.minute;
    }
    return std::make_unique<CFixedClock>(fixed);
}

// template and update do not count as comment commands; the checks that allow them as well name
// them beside this call.
bool CliOptions::IsCommentCommand() const {
    return command == CliCommand::FileComment || command == CliCommand::FunctionComment ||
           command == CliCommand::ChangeLogComment;
}

DeclarationSyntax CliOptions::DeclarationSyntaxFor(const std::string& path) const {
    return LanguageFor(path).declarations;
}

// A language named by the user wins over the path. ReadLanguage leaves the field either empty or
// holding a name of the table, and with an empty one the path decides.
const SourceLanguage& CliOptions::LanguageFor(const std::string& path) const {
    const SourceLanguage* named = language.empty() ? nullptr : CLanguageTable::Named(language);
    return named ? *named : CLanguageTable::OfPath(path);
}

// The one document of --document, else the operands in the order they were given; empty when there
// are neither.
std::vector<std::string> CliOptions::InPlaceDocuments() const {
    if (!document.empty()) return {document};
    return documents;
}

// Expects the arguments without the program's own name, as the first word that is not an option is
// read as the command. Each step throws on bad input, so a returned CliOptions has passed the
// checks of its command, except when --help or --version cut them short.
CliOptions CCommandLine::Parse(const std::vector<std::string>& args) {
    CliOptions options;
    std::vector<std::string> positional;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone - and an empty argument are shorter than two characters and so count as operands.
        // After --, everything does, which allows a file name with a leading dash, as in "file --
        // -x.cpp".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        // May move i on to the option's value, so that the loop does not read the value as an
        // argument of its own.
        ReadOption(args, i, options);
    }
    // Stands before the command is read, so that --help works alone and a wrong command beside it
    // does no harm. A bad option has already thrown by now, even next to --help.
    if (options.help || options.version) return options;
    ReadLanguage(options);

    ReadCommand(positional, options);
    // Can be asked only now: the command has just been read, and --all may have stood anywhere
    // among the arguments.
    if (options.IsTreeCommand()) {
        CheckTreeCombination(options);
        return options;
    }
    CheckTreeOptionsUnused(options);
    // Must come before CheckCombination, which relies on a single operand having moved to document
    // and on the default line being set.
    TakeDocumentOperands(options);
    CheckCombination(options);
    return options;
}
