#pragma once
// Finds a comment made from a template at the start of a text, and gives back
// what stood in each of its places: every built-in macro, user macro and
// prompt answer, and for a function comment each argument with its
// description.
//
// It proposes and proves. Line by line, it proposes values by laying probes
// (runs of bytes that neither the template nor the text holds) into the
// template line with the engine itself and reading the text where the probes
// came to stand; so padding, wrapping onto continuation lines and the
// argument list are undone by the engine's own layout, whatever it is. Then it
// expands the whole template again with the values found and compares bytes:
// a text that does not come back identical is not recognised. Line ends may be
// CR LF or LF whatever the template has, and trailing blanks that an editor
// stripped are not missed; nothing else is let pass.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "macros/LineLayout.h"
#include "macros/PromptMode.h"

// What stood in the places of a comment, by the text that names each place.
struct CommentValues {
    std::map<std::string, std::string> builtIns;    // by macro name, such as "$DATE$"
    std::map<std::string, std::string> userMacros;  // by macro name
    std::map<std::string, std::string> answers;     // by prompt text
};

// One argument line of a function comment.
struct ArgumentDescription {
    std::string argument;  // as the comment names it
    std::string description;
};

struct RecognisedComment {
    // The bytes at the start of the text that the comment takes.
    std::size_t length = 0;
    CommentValues values;
    // For a template with the argument list: the arguments the comment lists,
    // in its order; their descriptions are also among the answers.
    std::vector<ArgumentDescription> arguments;
    // Prompts of template lines that the comment does not have: the template
    // gained them since the comment was written.
    std::vector<std::string> newPrompts;
    // Lines of the template with a prompt that the comment goes without (their
    // prompts may have answers from other lines).
    int newLines = 0;
    // Blank lines at the start of the template that the comment goes without.
    int droppedLeadingLines = 0;
    // The comment's line end when all its lines end alike ("\r\n" or "\n"),
    // else empty.
    std::string lineEnd;
    // An editor stripped the trailing blanks of some of its lines.
    bool blanksStripped = false;
    // The text ends on the comment's last line, without its line end.
    bool finalLineEndMissing = false;
};

class CCommentRecogniser {
public:
    // Today's user macros: their names tell what in a template is a user
    // macro, and their values are tried first.
    CCommentRecogniser(std::vector<std::string> macroNames, std::vector<std::string> macroValues);

    // Host texts that may have made the comment, tried first for their macros
    // as they are: a value that holds a line break is found only so. (Those
    // of today may well be the ones that stood.)
    void SetHostHints(std::string documentName, std::string documentFullName, std::string selection,
                      std::string projectName);

    // How the comment was laid: bytes (the add-in's way, the default) or the
    // display columns of UTF-8 text (LineLayout.h).
    void SetMeasure(layout::Measure measure) { m_measure = measure; }

    // A comment made from the template, expanded in that prompt mode, at the
    // start of the text; the rest of the text may be anything.
    bool Recognise(const std::string& templateText, const std::string& text, PromptMode mode,
                   RecognisedComment& comment) const;
    // The same, but the comment takes the whole text.
    bool RecogniseWhole(const std::string& templateText, const std::string& text, PromptMode mode,
                        RecognisedComment& comment) const;

private:
    bool Find(const std::string& templateText, const std::string& text, PromptMode mode, bool whole,
              RecognisedComment& comment) const;

    std::vector<std::string> m_macroNames;
    std::vector<std::string> m_macroValues;
    std::string m_documentName;
    std::string m_documentFullName;
    std::string m_selection;
    std::string m_projectName;
    layout::Measure m_measure = layout::Measure::Bytes;
};
