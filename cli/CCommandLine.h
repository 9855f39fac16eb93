#pragma once
#include <memory>
#include <string>
#include <vector>

#include "clock/IClock.h"
#include "declarations/DeclarationSyntax.h"
#include "settings/Settings.h"

struct SourceLanguage;

enum class CliCommand {
    None,
    FileComment,
    FunctionComment,
    ChangeLogComment,
    Template,
    Update,
    ListTemplates,
    ListMacros,
    Init,
    Check,
};

// check and update --all: the files they read and what they compare.
struct TreeOptions {
    enum class Missing { None, Headers, All };
    enum class Format { Gnu, Json };

    bool all = false;                     // update --all
    std::vector<std::string> paths;       // the PATH operands
    std::vector<std::string> extensions;  // --ext; empty for the sources and headers of C and C++
    bool git = false;
    std::string documentRoot;  // the folder the file comments' paths start in
    bool alsoDate = false;     // --also: what is compared besides the code and the file
    bool alsoProject = false;
    bool alsoMacros = false;
    Missing missing = Missing::None;
    Format format = Format::Gnu;
    int jobs = 0;  // 0: as many as the machine has cores
    bool dryRun = false;
};

class CFixedClock;

struct CliOptions {
    bool help = false;
    bool version = false;
    CliCommand command = CliCommand::None;
    std::string templateName;
    // update: the kind of comment to look for (FileComment, FunctionComment,
    // ChangeLogComment or Template with templateName); None for any.
    CliCommand updateKind = CliCommand::None;
    // file: add a comment even where one made from the template stands.
    bool addAlways = false;

    std::string templatesFile;           // empty: the add-in directory's "CommTemp.txt"
    std::string macrosFile;              // empty: the add-in directory's "Macro.txt"
    std::string document;                // empty: no document; "-": read from standard input
    std::vector<std::string> documents;  // with --in-place: the FILE operands after the command
    // A FILE operand without --in-place: the document's whole text, with the
    // command's change, goes to standard output (document names the file).
    bool printDocument = false;
    std::string project;
    std::string selectionFile;  // empty: standard input (or the lines below); "-" too
    int firstLine = 0;          // --lines, from 1; 0 when not given
    int lastLine = 0;
    int atLine = 0;            // --at: an empty selection before this line; 0 when not given
    int declarationLine = 0;   // --declaration: the declaration at this line; 0 when not given
    std::string documentText;  // --document-text: where the document's text is read from instead
    std::string language;      // --language: the documents' language (the table's name); empty: by file name
    bool hasDate = false;
    bool hasTime = false;
    CalendarDate date;  // --date's day and --time's hour and minute
    bool hasUser = false;
    std::string user;  // --user

    std::vector<std::string> answerFiles;
    std::vector<std::string> answers;  // PROMPT=ANSWER, in command-line order
    bool noInput = false;
    bool editor = false;               // --editor: records of the next prompt or of the result
    std::vector<std::string> replies;  // --reply, answers in the order the prompts are asked

    bool inPlace = false;
    bool allowNewOwner = false;   // --allow-new-owner
    bool breakHardLinks = false;  // --break-hard-links

    // What the user chooses: line ends, what update keeps (--todays-date,
    // --drop-removed), how answers are minded (--strict, --lenient).
    Settings settings;

    TreeOptions tree;
    // check, or update --all: a command over files and folders.
    bool IsTreeCommand() const {
        return command == CliCommand::Check || (command == CliCommand::Update && tree.all);
    }

    bool HasDocument() const { return !document.empty() || !documents.empty(); }
    // The documents that --in-place writes, in command-line order.
    std::vector<std::string> InPlaceDocuments() const;
    bool HasLines() const { return firstLine > 0; }
    bool HasInsertionPoint() const { return atLine > 0; }
    bool HasDeclaration() const { return declarationLine > 0; }
    // The command works on lines of the document, not on a selection of its own.
    bool TakesDocumentLines() const { return HasLines() || HasInsertionPoint() || HasDeclaration(); }
    bool IsCommentCommand() const;
    // $USER$: --user, else the login name the system tells.
    std::string LoginName() const;
    // The clock of --date and --time, the machine's hour or day where one is
    // not given; null without either (the machine's clock).
    std::unique_ptr<CFixedClock> FixedClock() const;
    // How the declarations of the document at path are read: as the language
    // of --language, else of the file's name (C and C++ where it tells none).
    DeclarationSyntax DeclarationSyntaxFor(const std::string& path) const;
    // The language of the document at path, the same way.
    const SourceLanguage& LanguageFor(const std::string& path) const;
};

// Reads the program's arguments (without the program name). Options and the
// command may come in any order; "--" ends the options. The arguments after
// the command (and a template's name) are documents: with --in-place any
// number, else one, whose text goes to standard output. A file comment given
// no place goes at line 1, where update looks too. Throws a usage CCliError
// for anything it cannot take.
class CCommandLine {
public:
    static CliOptions Parse(const std::vector<std::string>& args);
};
