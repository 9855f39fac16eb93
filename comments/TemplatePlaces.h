#pragma once
// The places of a template line that a comment fills in: built-in macros,
// user macros and prompts, and the values found for them.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "comments/RecognisedComment.h"

class CLabelledPrompts;

namespace recognition {

enum class PlaceKind { BuiltIn, User, Prompt };

// Where a template line has a macro that the comment fills in.
struct Place {
    PlaceKind kind;
    std::string key;  // the macro's name; for a prompt its prompt text
    std::size_t column;
    std::size_t length;
    std::string label;  // a stand-in's: what the engine puts in before its answer
};

extern const char kDateName[];

bool IsDate(const Place& place);
bool SamePlace(const Place& a, const Place& b);

std::map<std::string, std::string>& ValuesOf(CommentValues& values, PlaceKind kind);
const std::map<std::string, std::string>& ValuesOf(const CommentValues& values, PlaceKind kind);
// The value found for the place, or null.
const std::string* ValueOf(const CommentValues& values, const Place& place);

// The key under which today's value of a place is kept among the hints.
std::string HintKey(PlaceKind kind, const std::string& key);

// The macros of one template line, in the order of their columns. Built-in
// macros are taken first, then user macros, then prompts, as the engine
// replaces them; an occurrence inside one taken already is none. A stand-in
// token of argument lines is its argument's prompt, after its label.
std::vector<Place> FindPlaces(const std::string& line, const std::vector<std::string>& userNames,
                              const CLabelledPrompts* standIns);

}  // namespace recognition
