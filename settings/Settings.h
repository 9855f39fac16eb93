#pragma once
// What the user chooses, in one object: the command line fills it from its
// options, and the add-in keeps the defaults, which are its own behaviour.
// Each part goes where it is needed, in place of a flag of its own: the
// writing of the text, what an update keeps, how answers are minded.
#include <string>

// Line ends of the text that a command puts in.
enum class LineEndChoice {
    Default,  // the selection's, else the document's lines' next to it, else the templates' own
    Keep,
    Lf,
    CrLf,
};

// What an update keeps of a comment that stands.
struct UpdateSettings {
    bool renewDate = false;    // today's date in place of the one that stands in the comment
    bool dropRemoved = false;  // the descriptions of removed arguments go, even where nobody is asked
};

// How the answers to prompts are minded.
struct AnswerSettings {
    bool strict = false;   // a prompt left without an answer, and any warning, is an error
    bool lenient = false;  // an answer that no prompt takes is a warning, not an error
    // The file that keeps the answers typed at the terminal for later runs;
    // empty for none (the Windows console keeps its own).
    std::string historyFile;
};

struct Settings {
    LineEndChoice lineEnds = LineEndChoice::Default;
    UpdateSettings update;
    AnswerSettings answers;
};

// How a template lays its values out, as its settings lines say
// ($SETTINGS NAME=VALUE ...$, CTemplateText.h). The defaults write what
// templates without settings lines always wrote, but for openEndsAsIs.
struct TemplateSettings {
    // How $DATE$ writes the day (CDateFormat.h).
    std::string dateFormat = "%d/%m/%Y";
    // A macro that ends its line (nothing but the line end follows it) has no
    // border to keep: its value goes in as it is (COpenEnds.h). False: padded
    // and wrapped as on any other line.
    bool openEndsAsIs = true;

    bool operator==(const TemplateSettings& other) const {
        return dateFormat == other.dateFormat && openEndsAsIs == other.openEndsAsIs;
    }
    bool operator!=(const TemplateSettings& other) const { return !(*this == other); }
};
