#include "comments/TemplatePlaces.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "macros/BuiltInMacros.h"
#include "macros/CLabelledPrompts.h"
#include "macros/PromptSyntax.h"

namespace recognition {

const char kDateName[] = "$DATE$";

bool IsDate(const Place& place) { return place.kind == PlaceKind::BuiltIn && place.key == kDateName; }

bool SamePlace(const Place& a, const Place& b) { return a.kind == b.kind && a.key == b.key; }

std::map<std::string, std::string>& ValuesOf(CommentValues& values, PlaceKind kind) {
    switch (kind) {
        case PlaceKind::BuiltIn: return values.builtIns;
        case PlaceKind::User: return values.userMacros;
        default: return values.answers;
    }
}

const std::map<std::string, std::string>& ValuesOf(const CommentValues& values, PlaceKind kind) {
    switch (kind) {
        case PlaceKind::BuiltIn: return values.builtIns;
        case PlaceKind::User: return values.userMacros;
        default: return values.answers;
    }
}

const std::string* ValueOf(const CommentValues& values, const Place& place) {
    const std::map<std::string, std::string>& map = ValuesOf(values, place.kind);
    const auto found = map.find(place.key);
    return found == map.end() ? nullptr : &found->second;
}

std::string HintKey(PlaceKind kind, const std::string& key) {
    return (kind == PlaceKind::User ? "user " : kind == PlaceKind::BuiltIn ? "built-in " : "prompt ") + key;
}

namespace {

bool Overlaps(const std::vector<Place>& places, std::size_t begin, std::size_t end) {
    for (const Place& place : places) {
        if (begin < place.column + place.length && place.column < end) return true;
    }
    return false;
}

void AddEvery(std::vector<Place>& places, const std::string& line, const std::string& name, PlaceKind kind) {
    if (name.empty()) return;
    for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + name.size())) {
        if (!Overlaps(places, at, at + name.size()))
            places.push_back(Place{kind, name, at, name.size(), std::string()});
    }
}

void AddPrompts(std::vector<Place>& places, const std::string& line, const CLabelledPrompts* standIns) {
    for (std::size_t at = line.find(prompts::kAskToUser); at != std::string::npos;) {
        const std::size_t close = line.find('$', at + 1);
        if (close == std::string::npos) break;
        if (!Overlaps(places, at, close + 1)) {
            Place place{PlaceKind::Prompt,
                        line.substr(at + prompts::kAskToUserLength, close - at - prompts::kAskToUserLength),
                        at, close + 1 - at, std::string()};
            const CLabelledPrompts::Prompt* standIn =
                standIns ? standIns->Find(std::string_view(line).substr(at, close + 1 - at)) : nullptr;
            if (standIn) {
                place.key = standIn->promptText;
                place.label = standIn->label;
            }
            places.push_back(std::move(place));
        }
        at = line.find(prompts::kAskToUser, close);
    }
}

}  // namespace

std::vector<Place> FindPlaces(const std::string& line, const std::vector<std::string>& userNames,
                              const CLabelledPrompts* standIns) {
    std::vector<Place> places;
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        if (!builtins::YieldsTo(macro, userNames)) AddEvery(places, line, macro.name, PlaceKind::BuiltIn);
    }
    for (const std::string& name : userNames) AddEvery(places, line, name, PlaceKind::User);
    AddPrompts(places, line, standIns);
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.column < b.column; });
    return places;
}

}  // namespace recognition
