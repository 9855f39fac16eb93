#include "comments/CValuesEdit.h"

#include <algorithm>
#include <map>

namespace recognition {

CValuesEdit::~CValuesEdit() {
    for (auto before = m_before.rbegin(); before != m_before.rend(); ++before) {
        std::map<std::string, std::string>& map = ValuesOf(m_values, before->kind);
        if (before->stood) {
            map[before->key] = std::move(before->value);
        } else {
            map.erase(before->key);
        }
    }
}

std::string& CValuesEdit::Slot(PlaceKind kind, const std::string& key) {
    Remember(kind, key);
    return ValuesOf(m_values, kind)[key];
}

void CValuesEdit::Erase(PlaceKind kind, const std::string& key) {
    Remember(kind, key);
    ValuesOf(m_values, kind).erase(key);
}

// What stood before the first change of a place.
void CValuesEdit::Remember(PlaceKind kind, const std::string& key) {
    if (std::any_of(m_before.begin(), m_before.end(),
                    [&](const Before& before) { return before.kind == kind && before.key == key; }))
        return;
    const std::map<std::string, std::string>& map = ValuesOf(m_values, kind);
    const auto found = map.find(key);
    m_before.push_back({kind, key, found != map.end(), found != map.end() ? found->second : std::string()});
}

}  // namespace recognition
