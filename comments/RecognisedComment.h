#pragma once
// What the recogniser gives back of a comment made from a template.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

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
    // The bytes from the start of the comment that it takes.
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
    // Where they differ, each line's, in order.
    std::vector<std::string> lineEnds;
    // An editor stripped the trailing blanks of some of its lines.
    bool blanksStripped = false;
    // The text ends on the comment's last line, without its line end.
    bool finalLineEndMissing = false;
    // Written before a macro that ends its line went in as it is: its lines
    // are laid as on a line with a border, and are written again so.
    bool openEndsPadded = false;
};
