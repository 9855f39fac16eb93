#include "cli/CCommandLine.h"

#include "cli/CCliError.h"
#include "cli/CCliPlatform.h"
#include "clock/CFixedClock.h"
#include "clock/CSystemClock.h"
#include "languages/CLanguageTable.h"

const char* const CCommandLine::kUsage =
    "Usage: tavelin [OPTION]... COMMAND\n"
    "  or:  tavelin [OPTION]... [PLACE] COMMAND FILE\n"
    "  or:  tavelin [OPTION]... --in-place [PLACE] COMMAND FILE...\n"
    "  or:  tavelin [OPTION]... check PATH...\n"
    "  or:  tavelin [OPTION]... update --all PATH...\n"
    "Writes the comments of the Tavelin add-in for Developer Studio from the same\n"
    "template file (CommTemp.txt) and user macro file (Macro.txt), for any editor.\n"
    "The first form reads the selection from standard input and writes the text\n"
    "to standard output; the second writes the whole of FILE with the comment in\n"
    "it to standard output, as sed does; the third (-i) writes the comment into\n"
    "each FILE. PLACE is --lines A-B, --at N or --declaration N; without it a\n"
    "file comment goes at line 1, and update looks for a comment there. The last\n"
    "two forms check, and update, the comments of whole trees (see check).\n"
    "\n"
    "Commands:\n"
    "  file              the file comment, followed by the selection; where the\n"
    "                    selection (or the line of --at) begins with a file\n"
    "                    comment made from the template, that comment is\n"
    "                    written again instead (see update), so that a second\n"
    "                    run adds nothing\n"
    "  function          the function comment for the declaration in the\n"
    "                    selection, followed by the selection\n"
    "  changelog         the change-log comment, followed by the selection\n"
    "  template NAME     the extra template NAME, in place of the selection\n"
    "  update [KIND]     the comment at the start of the selection written\n"
    "                    again, followed by the rest of the selection; with\n"
    "                    --lines, the comment right above those lines (the\n"
    "                    declaration of a function comment), else one at\n"
    "                    their start; with --at N, the one at line N. KIND is\n"
    "                    file, function, changelog or template NAME; without\n"
    "                    it, any of them. The document's name and path, the\n"
    "                    project and the user macros are today's (where the\n"
    "                    command line gives none, the one that stands stays);\n"
    "                    the answers and the date stay as they stand, so only\n"
    "                    what is new is asked: a prompt the template gained, a\n"
    "                    function's new arguments (the descriptions of those\n"
    "                    it lost are dropped, and named). An answer given with\n"
    "                    --answer or --answers wins over the one that stands.\n"
    "  check PATH...     report each comment made from the templates that an\n"
    "                    update would write otherwise because of the code or\n"
    "                    the file: a function comment whose argument lines no\n"
    "                    longer match the declaration below it (an argument\n"
    "                    added, gone, renamed, moved or written otherwise), a\n"
    "                    file comment whose file name or path is not the\n"
    "                    file's. Each file is read as the language of its\n"
    "                    name, with that language's templates (see\n"
    "                    --language). PATH is a file, or a folder whose C and\n"
    "                    C++ sources and headers, and the files of the\n"
    "                    languages that the templates file has sections for,\n"
    "                    are read, in the order of their names (symbolic\n"
    "                    links in it are not followed); binary\n"
    "                    files and files larger than 256 MiB are passed over,\n"
    "                    each told. One line a finding, 'FILE:LINE: message'\n"
    "                    (LINE is the comment's first), and a summary on\n"
    "                    standard error. Exit status: 0 when nothing is stale,\n"
    "                    1 when something is, 2 for a wrong command line, 3\n"
    "                    when a file could not be read (the others are checked)\n"
    "  list-templates    the names of the extra templates, in file order\n"
    "  list-macros       the user macros, one 'NAME = VALUE' a line.\n"
    "                    In both lists CR, LF and backslash are shown as \\r,\n"
    "                    \\n and \\\\, so that each entry keeps to its line.\n"
    "  init              write the default CommTemp.txt and Macro.txt into the\n"
    "                    folder that they are read from without flags (see\n"
    "                    below), making the folder; a file there is kept.\n"
    "\n"
    "Where the texts come from:\n"
    "  --templates FILE  the template file\n"
    "  --macros FILE     the user macro file.\n"
    "                    Without these flags: CommTemp.txt and Macro.txt of\n"
    "                    the user's own, in the folder named by TAVELIN_DIR,\n"
    "                    else in the configuration folder\n"
    "                    ($XDG_CONFIG_HOME/tavelin or ~/.config/tavelin; on\n"
    "                    Windows the folder of tavelin.exe when TAVELIN.dll\n"
    "                    is there too, the add-in's, so that both read the\n"
    "                    same files, else %APPDATA%\\Tavelin). A file the\n"
    "                    user has none of is the installation's, from\n"
    "                    $XDG_DATA_HOME/tavelin, the installed data folder\n"
    "                    or tavelin in each of $XDG_DATA_DIRS\n"
    "                    (/usr/local/share, /usr/share), else the default\n"
    "                    one built into the program; standard error says\n"
    "                    which. Beside a flag, a file missing from the\n"
    "                    user's folder means no templates or no macros, as\n"
    "                    in the add-in; a file named by a flag must exist.\n"
    "                    Both must be regular files, not pipes such as\n"
    "                    <(command).\n"
    "  --document PATH   the document: $FILENAME$ is its file name and\n"
    "                    $FILENAMEWPATH$ its absolute path (empty without);\n"
    "                    '-' reads it from standard input, with no name\n"
    "  --project NAME    $PROJECT$ (empty without)\n"
    "  --date DD/MM/YYYY\n"
    "                    the day of $DATE$ and $YEAR$ (today without)\n"
    "  --time HH:MM      $TIME$ (the time of day without)\n"
    "  --user NAME       $USER$ (the login name without)\n"
    "\n"
    "The selection ($SELECTION$, and the declaration of 'function') is standard\n"
    "input, unless it is a terminal (then the selection is empty), or:\n"
    "  --selection-file FILE  the bytes of FILE instead ('-': standard input,\n"
    "                    also when it is a terminal)\n"
    "  --lines A-B       lines A to B of the document instead, counted from 1,\n"
    "                    with their line ends; --lines A for line A alone\n"
    "  --at N            no selection, at the start of line N of the document:\n"
    "                    with --in-place the text goes in there and no line is\n"
    "                    replaced. N goes up to the number of lines + 1, the\n"
    "                    end of the file (--at 1 in an empty file)\n"
    "  --declaration N   the declaration at line N of the document instead:\n"
    "                    from the line where it begins (an earlier one when\n"
    "                    line N is inside its parameter list) to the line\n"
    "                    that closes its parameter list; line N alone when\n"
    "                    it has none. An editor's 'current declaration'\n"
    "  --document-text FILE  the document's text from FILE ('-': standard\n"
    "                    input) instead of the file of --document, which then\n"
    "                    only names it: an editor's buffer, saved or not, or\n"
    "                    without a name when --document is not given\n"
    "  --language NAME   the document is NAME's (c, cpp, python, java,\n"
    "                    csharp, javascript, typescript, go, rust, ...; an\n"
    "                    editor's file type names one too) instead of the\n"
    "                    language its file name tells; without either, C and\n"
    "                    C++. It decides how declarations are read, the\n"
    "                    templates file's sections taken (those given for\n"
    "                    the language, else the plain ones) and the lines a\n"
    "                    file comment at line 1 goes after (#!, a coding or\n"
    "                    -*- line, an XML declaration, Go's build lines)\n"
    "\n"
    "Prompts ($ASKTOUSERtext$), keyed by their prompt text:\n"
    "  --answer TEXT=ANSWER  the answer to the prompt TEXT (repeatable)\n"
    "  --answers FILE    one TEXT=ANSWER a line; empty lines and lines that\n"
    "                    begin with # are skipped ('-': standard input; the\n"
    "                    selection is then empty unless --selection-file,\n"
    "                    --lines or --at gives it).\n"
    "                    An answer is for the longest prompt text that it\n"
    "                    begins with followed by '=' (TEXT may hold '=').\n"
    "                    Answers on the command line win over answers files,\n"
    "                    and a later answer to the same prompt over an earlier.\n"
    "                    As in the dialog, an answer is one line: it ends at\n"
    "                    its first CR or LF.\n"
    "                    A prompt without an answer is asked on the terminal,\n"
    "                    labelled as in the \"Fill Information\" dialog\n"
    "                    ('TEXT :'). The line can be edited (arrow keys, Home,\n"
    "                    End, Delete, the emacs keys) and Up recalls the\n"
    "                    answers typed before to the same prompt, kept in\n"
    "                    prompt-history in the configuration folder (the\n"
    "                    Windows console edits lines its own way). Ending\n"
    "                    the input (Ctrl-D, or Ctrl-Z and Enter on Windows)\n"
    "                    answers it with nothing. Without a terminal the\n"
    "                    answer is empty.\n"
    "                    Before anything is asked or written, the answers\n"
    "                    given are checked against the prompts the command\n"
    "                    would ask (over every document, an update's standing\n"
    "                    ones included): one that no prompt takes is an\n"
    "                    error, which names the prompts there are.\n"
    "  --lenient         an answer that no prompt takes is a warning instead\n"
    "                    (an answers file shared by many templates)\n"
    "  --no-input        never ask on the terminal; a prompt so left without\n"
    "                    an answer is told once\n"
    "  --strict          a prompt left without an answer is an error, and so\n"
    "                    is each warning\n"
    "\n"
    "For editors, which ask the prompts themselves (no terminal is involved):\n"
    "  --editor          write neither the text nor the document, and ask\n"
    "                    nothing: print the first prompt that has no answer\n"
    "                    or, when every prompt has one, where the text goes\n"
    "                    and the text. Needs the document's lines (--lines,\n"
    "                    --at or --declaration)\n"
    "  --reply ANSWER    the answer to the next prompt, in the order the\n"
    "                    prompts are asked, that --answer and --answers leave\n"
    "                    open (repeatable): run again with one more --reply\n"
    "                    until the text comes, as answers can bring prompts.\n"
    "With --editor, standard output is the line 'tavelin-editor 1' and records\n"
    "of one line each, a name, a space and a value written as the lists write\n"
    "it (\\\\, \\r, \\n, \\e, \\xHH for the bytes they stand for; other bytes as\n"
    "they are): either the prompt to ask\n"
    "  prompt TEXT       its prompt text, the key of --answer\n"
    "  label LABEL       the label of the \"Fill Information\" dialog, 'TEXT :'\n"
    "or, when every prompt has its answer, the result\n"
    "  replace FIRST COUNT\n"
    "                    COUNT lines of the document from line FIRST make\n"
    "                    way for the text (COUNT 0: it goes in before line\n"
    "                    FIRST, the number of lines + 1 being the end)\n"
    "  text TEXT         the text, with its line ends\n"
    "\n"
    "The text goes to standard output, byte for byte as the add-in would put it\n"
    "into the editor but for its line ends (--eol), or:\n"
    "  -i, --in-place    write it into the document instead, in place of the\n"
    "                    lines of --lines or --declaration or at the line of\n"
    "                    --at (a file comment and update: line 1 without\n"
    "                    them), in each FILE or in --document. The rest of\n"
    "                    the file keeps every byte; the new text takes the\n"
    "                    line ends of those lines. On any error, or when this\n"
    "                    user may not write the file, it is left as it was.\n"
    "                    The new file keeps the old one's owner, group, mode,\n"
    "                    ACL and extended attributes, and is on the disk when\n"
    "                    tavelin ends. Many FILEs after the command are\n"
    "                    edited in one run, each as --document FILE would be:\n"
    "                    prompts are asked once, a failure leaves its file as\n"
    "                    it was and the others go on.\n"
    "  --allow-new-owner  replace a document all the same when its owner or\n"
    "                    group cannot be kept (the new file is then yours)\n"
    "  --break-hard-links  replace a document all the same when it has other\n"
    "                    hard links (they keep the old text)\n"
    "  --eol lf|crlf|keep  line ends of the text that the command adds (the\n"
    "                    selection itself is never changed); 'keep' keeps\n"
    "                    the templates' own. Without it the added text takes\n"
    "                    the line ends of the selection, else of the\n"
    "                    document's lines next to it, else the templates'.\n"
    "\n"
    "Checking a tree (check, and update --all):\n"
    "  --all             update: every comment that check reports in the PATHs,\n"
    "                    each file written in one step, as --in-place writes\n"
    "                    it; what is new (a new argument's description) is\n"
    "                    asked once for each comment, and with --no-input left\n"
    "                    empty and named; a comment that would lose the\n"
    "                    description of an argument that is gone is left as\n"
    "                    it is, and told, unless --drop-removed is given.\n"
    "                    Exit status as for check, 1 when a comment was left\n"
    "  --dry-run         update --all: print the unified diff of what would\n"
    "                    change instead of writing, and ask nothing\n"
    "  --ext LIST        the extensions of the files read in folders, such as\n"
    "                    c,h,cpp (default: c, cc, cpp, cxx, c++, cp, h, hh,\n"
    "                    hpp, hxx, h++, inl, ipp, tcc and tpp, in any case,\n"
    "                    and those of the languages the templates file has\n"
    "                    sections for)\n"
    "  --git             in a folder, the files that git has: those it tracks\n"
    "                    and new ones that .gitignore does not ignore\n"
    "  --document-root DIR  the folder that a file comment's path starts in:\n"
    "                    DIR and the file's path from the current folder (by\n"
    "                    default the file's absolute path)\n"
    "  --also LIST       compare these too (comma-separated): date (with\n"
    "                    today's, or --date), project (with --project), macros\n"
    "                    (the user macros, with Macro.txt's)\n"
    "  --missing         check: also each function declared or defined at\n"
    "                    namespace or class scope of a header with no function\n"
    "                    comment above it (LINE is the declaration's first);\n"
    "                    --missing=all in sources too\n"
    "  --format gnu|json  check: one line a finding (gnu), or one JSON object\n"
    "                    a line with the fields file, line, end_line, kind,\n"
    "                    template, function, differs and message\n"
    "  --jobs N          read N files at once (default: one a core)\n"
    "  --document-text FILE  check: the text of --document from FILE ('-':\n"
    "                    standard input) instead of any PATH, as an editor\n"
    "                    checks its buffer\n"
    "\n"
    "Updating:\n"
    "  --add-always      file: add the comment even where one stands\n"
    "  --todays-date     update (and file where it updates): today's date (or\n"
    "                    --date) in place of the one that stands\n"
    "  --drop-removed    update: drop the descriptions of arguments that the\n"
    "                    declaration no longer has also with --no-input and\n"
    "                    over many documents, where such an update is\n"
    "                    otherwise refused\n"
    "\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Warnings go to standard error and leave the exit status as it is: no\n"
    "templates file beside --macros, a section that is missing, empty or not closed (nothing\n"
    "is then added: a filter gets the selection back, --in-place writes\n"
    "nothing), an answer that no prompt takes under --lenient, a prompt that\n"
    "--no-input leaves unanswered, a function selection without\n"
    "a parameter list, an argument that got no line. --strict makes them errors.\n"
    "What update (or file) updated, found up to date or added to a document is\n"
    "told on standard error too.\n"
    "\n"
    "Exit status: 0 on success; 1 when a file is missing, unreadable, not a\n"
    "regular file or larger than 256 MiB, a template name is unknown, the lines\n"
    "lie beyond the document, an answer is given that no prompt takes, a\n"
    "prompt has no answer or a warning is given under --strict, update finds no comment made from the "
    "templates or one\n"
    "it cannot take whole or would drop descriptions of unasked (the document\n"
    "is left as it is), or a document cannot be written (with many,\n"
    "when any of them fails); 2 when the command line is wrong (unknown command or option,\n"
    "a missing value, a bad date or line range).\n";

namespace {

bool IsDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;  // nine digits cannot overflow an int
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void ParseLines(const std::string& text, CliOptions& options) {
    const std::string bad =
        "bad line range '" + text + "': expected A-B with 1 <= A <= B, or a single line A";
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

const std::string& CheckedAnswer(const std::string& entry) {
    if (entry.find('=') == std::string::npos) {
        throw CCliError::Usage("bad answer '" + entry + "': expected PROMPT=ANSWER");
    }
    return entry;
}

// A comma-separated list, its empty items left out.
std::vector<std::string> ListItems(const std::string& text) {
    std::vector<std::string> items;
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
    if (!language && options.documentText.empty()) {
        throw CCliError::Usage("--language '" + options.language + "' names no language; the languages are " +
                               CLanguageTable::Names());
    }
    options.language = language ? language->name : std::string();
}

void ParseExtensions(const std::string& text, TreeOptions& tree) {
    tree.extensions = ListItems(text);
    if (tree.extensions.empty()) throw CCliError::Usage("--ext needs extensions, such as c,h,cpp");
}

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

TreeOptions::Missing ParseMissing(const std::string& text) {
    if (text.empty()) return TreeOptions::Missing::Headers;
    if (text == "all") return TreeOptions::Missing::All;
    throw CCliError::Usage("bad --missing '" + text + "': expected --missing or --missing=all");
}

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
    Nothing,
    Value,
    FileName,       // a value that may not be empty
    OptionalValue,  // a value only as --name=value
};

struct OptionRule {
    const char* name;
    const char* shortName;  // or null
    Takes takes;
    void (*apply)(CliOptions& options, const std::string& value);
};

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

const OptionRule* RuleNamed(const std::string& name) {
    for (const OptionRule& rule : kOptionRules) {
        if (name == rule.name || (rule.shortName && name == rule.shortName)) return &rule;
    }
    return nullptr;
}

bool IsCommandName(const std::string& name) {
    for (const char* command : {"file", "function", "changelog", "template", "update", "list-templates",
                                "list-macros", "init", "check"}) {
        if (name == command) return true;
    }
    return false;
}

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
            value = args[++at];
        }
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
    if (options.IsTreeCommand()) {
        options.tree.paths.assign(positional.begin() + 1, positional.end());
        return;
    }
    std::size_t used = 1;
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
            throw CCliError::Usage("update works on file, function, changelog or template NAME, not '" +
                                   kind + "'");
        }
    }
    if (named == CliCommand::Template) {
        if (positional.size() < used + 1) {
            throw CCliError::Usage("the command 'template' needs the name of a template");
        }
        options.templateName = positional[used];
        ++used;
    }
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
            options.document = first;
            options.documents.clear();
            options.printDocument = true;
        }
    } else if (!options.inPlace) {
        return;
    }
    // A file comment goes at the top, and update looks for one there.
    if (options.TakesDocumentLines() || !options.HasDocument()) return;
    if (options.command == CliCommand::FileComment || options.command == CliCommand::Update) {
        options.atLine = 1;
    } else {
        throw CCliError::Usage(
            std::string(options.inPlace ? "--in-place" : "a FILE operand") +
            " needs to know where in the document: --lines A-B, --at N or --declaration N");
    }
}

// Standard input holds one text; only one option may take it.
void CheckStandardInputUsers(const CliOptions& options) {
    int users = options.selectionFile == "-" ? 1 : 0;
    for (const std::string& file : options.answerFiles) users += file == "-" ? 1 : 0;
    if (options.TakesDocumentLines()) {
        if (options.documentText.empty() ? options.document == "-" : options.documentText == "-") ++users;
    }
    if (users > 1) throw CCliError::Usage("standard input ('-') can give only one of the texts");
}

// The options that say where in the document the command works, as given.
std::vector<std::string> PlaceOptions(const CliOptions& options) {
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
    if (!options.HasDocument() && options.documentText.empty()) {
        throw CCliError::Usage(places[0] + " needs --document");
    }
    if (!options.selectionFile.empty()) {
        throw CCliError::Usage(places[0] + " and --selection-file both give the selection; give one");
    }
}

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
    if (tree.alsoProject && options.project.empty())
        throw CCliError::Usage("--also project compares with the project of --project NAME; give it");
    if (options.command == CliCommand::Check) {
        if (options.inPlace)
            throw CCliError::Usage("check writes nothing; update --all writes what it reports");
        if (tree.dryRun) throw CCliError::Usage("--dry-run belongs to update --all");
        if (options.settings.update.dropRemoved)
            throw CCliError::Usage("--drop-removed belongs to the command 'update'");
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
    if (tree.paths.empty()) throw CCliError::Usage(command + " needs a PATH: a file or a folder");
    for (const std::string& path : tree.paths) {
        if (path == "-") throw CCliError::Usage(command + " reads files, not standard input ('-')");
    }
}

// The options of check and update --all belong to them alone.
void CheckTreeOptionsUnused(const CliOptions& options) {
    const TreeOptions& tree = options.tree;
    const TreeOptions none;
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
    if (tree.all) throw CCliError::Usage("--all belongs to the command 'update'");
    throw CCliError::Usage(std::string(given) + " belongs to check and update --all");
}

}  // namespace

std::string CliOptions::LoginName() const { return hasUser ? user : CCliPlatform::LoginName(); }

std::unique_ptr<CFixedClock> CliOptions::FixedClock() const {
    if (!hasDate && !hasTime) return nullptr;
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

bool CliOptions::IsCommentCommand() const {
    return command == CliCommand::FileComment || command == CliCommand::FunctionComment ||
           command == CliCommand::ChangeLogComment;
}

DeclarationSyntax CliOptions::DeclarationSyntaxFor(const std::string& path) const {
    return LanguageFor(path).declarations;
}

const SourceLanguage& CliOptions::LanguageFor(const std::string& path) const {
    const SourceLanguage* named = language.empty() ? nullptr : CLanguageTable::Named(language);
    return named ? *named : CLanguageTable::OfPath(path);
}

std::vector<std::string> CliOptions::InPlaceDocuments() const {
    if (!document.empty()) return {document};
    return documents;
}

CliOptions CCommandLine::Parse(const std::vector<std::string>& args) {
    CliOptions options;
    std::vector<std::string> positional;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        ReadOption(args, i, options);
    }
    if (options.help || options.version) return options;
    ReadLanguage(options);

    ReadCommand(positional, options);
    if (options.IsTreeCommand()) {
        CheckTreeCombination(options);
        return options;
    }
    CheckTreeOptionsUnused(options);
    TakeDocumentOperands(options);
    CheckCombination(options);
    return options;
}
