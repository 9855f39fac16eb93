// The command line's parsing on any argument vector: the input is the
// arguments (without the program name), joined by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CCliError.h"
#include "cli/CCommandLine.h"
#include "fuzz/CFuzzInput.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Gives null for None, on which Written leaves out the command and every operand after it. The
// words have to be the ones the parser reads, since they go back through CCommandLine::Parse;
// Written takes the kind of an update from here as well.
const char* CommandName(CliCommand command) {
    switch (command) {
        case CliCommand::FileComment: return "file";
        case CliCommand::FunctionComment: return "function";
        case CliCommand::ChangeLogComment: return "changelog";
        case CliCommand::Template: return "template";
        case CliCommand::Update: return "update";
        case CliCommand::ListTemplates: return "list-templates";
        case CliCommand::ListMacros: return "list-macros";
        case CliCommand::Init: return "init";
        case CliCommand::Check: return "check";
        case CliCommand::None: break;
    }
    return nullptr;
}

// Null for Default makes Written leave out --eol, so the reread has to arrive at Default without
// the option.
const char* LineEndName(LineEndChoice choice) {
    switch (choice) {
        case LineEndChoice::Lf: return "lf";
        case LineEndChoice::CrLf: return "crlf";
        case LineEndChoice::Keep: return "keep";
        case LineEndChoice::Default: break;
    }
    return nullptr;
}

// The options of check and update --all, written out again.
void WriteTreeOptions(const TreeOptions& tree, std::vector<std::string>& args) {
    if (tree.all) args.push_back("--all");
    if (tree.dryRun) args.push_back("--dry-run");
    if (!tree.extensions.empty()) {
        std::string list;
        // The comma comes before each extension but the first: "h" and "cpp" give "--ext=h,cpp".
        for (const std::string& extension : tree.extensions) list += (list.empty() ? "" : ",") + extension;
        args.push_back("--ext=" + list);
    }
    if (tree.git) args.push_back("--git");
    if (!tree.documentRoot.empty()) args.push_back("--document-root=" + tree.documentRoot);
    // Each part brings its own leading comma and substr(1) drops the first one, so date with
    // macros goes from ",date,macros" to "--also=date,macros".
    std::string also;
    if (tree.alsoDate) also += ",date";
    if (tree.alsoProject) also += ",project";
    if (tree.alsoMacros) also += ",macros";
    if (!also.empty()) args.push_back("--also=" + also.substr(1));
    if (tree.missing == TreeOptions::Missing::Headers) args.push_back("--missing");
    if (tree.missing == TreeOptions::Missing::All) args.push_back("--missing=all");
    if (tree.format == TreeOptions::Format::Json) args.push_back("--format=json");
    // A count of 0 is not written, but SameTree still compares it, so a parse without --jobs must
    // give 0 again.
    if (tree.jobs > 0) args.push_back("--jobs=" + std::to_string(tree.jobs));
}

// Covers what WriteTreeOptions writes and also paths, which Written adds as the last operands. A
// new field of TreeOptions has to go both here and into the writer, or its loss in the round trip
// goes unseen.
bool SameTree(const TreeOptions& a, const TreeOptions& b) {
    return a.all == b.all && a.paths == b.paths && a.extensions == b.extensions && a.git == b.git &&
           a.documentRoot == b.documentRoot && a.alsoDate == b.alsoDate && a.alsoProject == b.alsoProject &&
           a.alsoMacros == b.alsoMacros && a.missing == b.missing && a.format == b.format &&
           a.jobs == b.jobs && a.dryRun == b.dryRun;
}

// The options written out again, each value after "=" and the command after "--".
std::vector<std::string> Written(const CliOptions& o) {
    std::vector<std::string> args;
    // Drops an empty value, so an option given as empty and one not given are written alike. Where
    // an empty value must survive, as for --user and --reply, the argument is pushed directly
    // instead.
    auto add = [&](const char* name, const std::string& value) {
        if (!value.empty()) args.push_back(std::string(name) + "=" + value);
    };
    if (o.help) args.push_back("--help");
    if (o.version) args.push_back("--version");
    add("--templates", o.templatesFile);
    add("--macros", o.macrosFile);
    // A FILE operand names the document whose whole text is printed.
    if (!o.printDocument) add("--document", o.document);
    add("--project", o.project);
    add("--selection-file", o.selectionFile);
    if (o.HasLines()) add("--lines", std::to_string(o.firstLine) + "-" + std::to_string(o.lastLine));
    if (o.HasInsertionPoint()) add("--at", std::to_string(o.atLine));
    if (o.HasDeclaration()) add("--declaration", std::to_string(o.declarationLine));
    add("--document-text", o.documentText);
    add("--language", o.language);
    if (o.hasDate) {
        char date[32];
        // Day first and padded with zeros: 4 December 2002 becomes "04/12/2002".
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", o.date.day, o.date.month, o.date.year);
        add("--date", date);
    }
    // The time sits in the same o.date as the day but has its own flag, so either is written
    // without the other.
    if (o.hasTime) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", o.date.hour, o.date.minute);
        add("--time", time);
    }
    // hasUser decides, not the text: an empty user name is written as "--user=", so that the
    // reread sets hasUser as well.
    if (o.hasUser) args.push_back("--user=" + o.user);
    // Same compares these lists element by element, so the order of repeated options counts, and
    // so does each duplicate.
    for (const std::string& file : o.answerFiles) add("--answers", file);
    for (const std::string& answer : o.answers) add("--answer", answer);
    if (o.settings.answers.strict) args.push_back("--strict");
    if (o.settings.answers.lenient) args.push_back("--lenient");
    if (o.noInput) args.push_back("--no-input");
    if (o.editor) args.push_back("--editor");
    for (const std::string& reply : o.replies) args.push_back("--reply=" + reply);
    if (o.inPlace) args.push_back("--in-place");
    if (o.allowNewOwner) args.push_back("--allow-new-owner");
    if (o.breakHardLinks) args.push_back("--break-hard-links");
    if (o.addAlways) args.push_back("--add-always");
    if (o.settings.update.renewDate) args.push_back("--todays-date");
    if (o.settings.update.dropRemoved) args.push_back("--drop-removed");
    if (const char* eol = LineEndName(o.settings.lineEnds)) add("--eol", eol);
    WriteTreeOptions(o.tree, args);
    if (const char* command = CommandName(o.command)) {
        // After "--" an operand that begins with "-" is not taken for an option, so template and
        // file names can be written as they are.
        args.push_back("--");
        args.push_back(command);
        const char* kind = o.command == CliCommand::Update ? CommandName(o.updateKind) : nullptr;
        if (kind) args.push_back(kind);
        // Both "template N" and "update template N" carry the name. It is pushed even when empty,
        // so that the operands after it keep their places.
        if (o.command == CliCommand::Template || o.updateKind == CliCommand::Template)
            args.push_back(o.templateName);
        // For accepted options without --help or --version, documents and printDocument exclude
        // each other: CheckAccepted wants --in-place for the first and its absence for the second.
        args.insert(args.end(), o.documents.begin(), o.documents.end());
        if (o.printDocument) args.push_back(o.document);
        args.insert(args.end(), o.tree.paths.begin(), o.tree.paths.end());
    }
    return args;
}

// historyFile is compared although Written has no option for it, so both parses have to leave it
// the same.
bool SameSettings(const Settings& a, const Settings& b) {
    return a.lineEnds == b.lineEnds && a.update.renewDate == b.update.renewDate &&
           a.update.dropRemoved == b.update.dropRemoved && a.answers.strict == b.answers.strict &&
           a.answers.lenient == b.answers.lenient && a.answers.historyFile == b.answers.historyFile;
}

// The day and time fields count only when their flag is set. The line numbers are compared even
// when no place was given, so both parses must leave the same values there.
bool Same(const CliOptions& a, const CliOptions& b) {
    return a.help == b.help && a.version == b.version && a.command == b.command &&
           a.templateName == b.templateName && a.templatesFile == b.templatesFile &&
           a.macrosFile == b.macrosFile && a.document == b.document && a.project == b.project &&
           a.selectionFile == b.selectionFile && a.firstLine == b.firstLine && a.lastLine == b.lastLine &&
           a.atLine == b.atLine && a.hasDate == b.hasDate &&
           (!a.hasDate ||
            (a.date.day == b.date.day && a.date.month == b.date.month && a.date.year == b.date.year)) &&
           a.hasTime == b.hasTime &&
           (!a.hasTime || (a.date.hour == b.date.hour && a.date.minute == b.date.minute)) &&
           a.hasUser == b.hasUser && a.user == b.user && a.answerFiles == b.answerFiles &&
           a.answers == b.answers && a.noInput == b.noInput && a.inPlace == b.inPlace &&
           a.documents == b.documents && a.allowNewOwner == b.allowNewOwner &&
           a.breakHardLinks == b.breakHardLinks && a.declarationLine == b.declarationLine &&
           a.documentText == b.documentText && a.language == b.language && a.editor == b.editor &&
           a.replies == b.replies && a.updateKind == b.updateKind && a.addAlways == b.addAlways &&
           SameSettings(a.settings, b.settings) && a.printDocument == b.printDocument &&
           SameTree(a.tree, b.tree);
}

// Checks first that the options agree with one another, then that they survive a round trip:
// Written turns them into arguments, Parse reads these and Same compares. A broken rule aborts in
// FUZZ_CHECK, so later steps can count on the earlier ones.
void CheckAccepted(const CliOptions& o) {
    if (!o.help && !o.version) {
        FUZZ_CHECK(o.command != CliCommand::None, "accepted without a command");
        if (o.TakesDocumentLines())
            FUZZ_CHECK(o.HasDocument() || !o.documentText.empty(), "a line without a document");
        // check and update --all read whole files, without a place.
        if (!o.documentText.empty() && !o.IsTreeCommand())
            FUZZ_CHECK(o.TakesDocumentLines(), "--document-text without a place");
        if (o.IsTreeCommand()) {
            FUZZ_CHECK(!o.TakesDocumentLines() && !o.editor, "a place or --editor for check or update --all");
            FUZZ_CHECK(!o.tree.paths.empty() || !o.documentText.empty(),
                       "check or update --all without a PATH");
        }
        if (o.editor)
            FUZZ_CHECK(o.TakesDocumentLines() && !o.inPlace, "--editor without a place, or in place");
        // With FILE operands the document field has to stay empty, as the files to change are in
        // documents.
        if (!o.documents.empty())
            FUZZ_CHECK(o.inPlace && o.document.empty(), "FILE operands without --in-place");
        if (o.printDocument)
            FUZZ_CHECK(!o.inPlace && !o.editor && o.TakesDocumentLines() && o.document != "-",
                       "a printed document in place, for an editor, without a place or standard input");
        // The flags are added as 0 or 1, so a sum of 2 means that two ways of naming a place were
        // accepted together.
        FUZZ_CHECK(int(o.HasLines()) + int(o.HasInsertionPoint()) + int(o.HasDeclaration()) <= 1,
                   "more than one of --lines, --at and --declaration");
        // (--help and --version stop before the combination is looked at.)
        if (o.addAlways) FUZZ_CHECK(o.command == CliCommand::FileComment, "--add-always for another command");
        if (o.updateKind != CliCommand::None)
            FUZZ_CHECK(o.command == CliCommand::Update, "a kind without update");
        // Tree commands are left out here because they may work in place without a line; the check
        // above even bars them from having one.
        if (o.inPlace && !o.IsTreeCommand()) {
            FUZZ_CHECK(o.TakesDocumentLines(), "--in-place without a place");
            FUZZ_CHECK(
                o.IsCommentCommand() || o.command == CliCommand::Template || o.command == CliCommand::Update,
                "--in-place for a list");
        }
    }
    // From here on the rules hold with --help and --version too, as they concern single values and
    // not which options go together. A range of one line, such as 5-5, is allowed.
    if (o.HasLines()) FUZZ_CHECK(o.firstLine <= o.lastLine, "a line range that ends before it starts");
    FUZZ_CHECK(o.atLine >= 0, "a negative --at");
    FUZZ_CHECK(o.declarationLine >= 0, "a negative --declaration");
    for (const std::string& answer : o.answers)
        FUZZ_CHECK(answer.find('=') != std::string::npos, "an answer without \"=\"");

    const std::vector<std::string> again = Written(o);
    CliOptions reread;
    try {
        reread = CCommandLine::Parse(again);
    } catch (const CCliError& error) {
        // Arguments built from accepted options must be accepted too. The check aborts here, so
        // the comparison below never sees a reread left at its defaults.
        FUZZ_CHECK(false, std::string("the options written out again are refused: ") + error.what());
    }
    FUZZ_CHECK(Same(o, reread), "the options written out again read differently");
}

}  // namespace

// Splits the input into arguments and parses them. A refusal must carry the usage code and a
// message, and is then a normal outcome; accepted options go on to CheckAccepted. An exception of
// another type is not caught, so it ends the process and the fuzzer reports the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        // No arguments at all.
        try {
            // An empty vector is another case than a vector that holds one empty argument.
            CCommandLine::Parse({});
        } catch (const CCliError& error) {
            FUZZ_CHECK(error.GetCode() == CCliError::kUsage, "no arguments is not a usage error");
        }
        return 0;
    }
    const CFuzzInput input(data, size);
    CliOptions options;
    try {
        options = CCommandLine::Parse(input.Fields());
    } catch (const CCliError& error) {
        FUZZ_CHECK(error.GetCode() == CCliError::kUsage, std::string("not a usage error: ") + error.what());
        FUZZ_CHECK(error.what()[0] != '\0', "a usage error without a message");
        return 0;
    }
    CheckAccepted(options);
    return 0;
}
