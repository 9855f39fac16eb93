#pragma once
// Changes to the values found so far that are taken back when the edit ends:
// the search tries each line's values in the one set of values the lines
// above it found, instead of a copy of them for every try.
#include <string>
#include <vector>

#include "comments/TemplatePlaces.h"

namespace recognition {

class CValuesEdit {
public:
    explicit CValuesEdit(CommentValues& values) : m_values(values) {}
    ~CValuesEdit();
    CValuesEdit(const CValuesEdit&) = delete;
    CValuesEdit& operator=(const CValuesEdit&) = delete;

    // The value of the place, made (empty) where there is none.
    std::string& Slot(PlaceKind kind, const std::string& key);
    void Erase(PlaceKind kind, const std::string& key);

private:
    struct Before {
        PlaceKind kind;
        std::string key;
        bool stood;
        std::string value;
    };

    void Remember(PlaceKind kind, const std::string& key);

    CommentValues& m_values;
    std::vector<Before> m_before;
};

}  // namespace recognition
