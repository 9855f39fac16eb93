#include "comments/CCheckEngine.h"

#include <map>

#include "comments/CRecalledPrompt.h"
#include "comments/TemplatePlaces.h"
#include "macros/BuiltInMacros.h"
#include "macros/CExpansionTooLarge.h"
#include "clock/CDateFormat.h"

namespace recognition {

namespace {

// Line expansions each of a recognition's searches may spend, so that a text
// that nearly matches everywhere cannot keep it busy.
constexpr int kCheckBudget = 10000;

std::string BuiltInValue(const CommentValues& values, const std::string& name) {
    const auto found = values.builtIns.find(name);
    return found == values.builtIns.end() ? std::string() : found->second;
}

}  // namespace

const CalendarDate kFirstProbeDay{11, 11, 1111};
const CalendarDate kSecondProbeDay{22, 12, 2222};

CCheckEngine::CCheckEngine(const std::vector<std::string>& userNames, PromptMode mode,
                           layout::Measure measure)
    : m_userNames(userNames), m_mode(mode), m_measure(measure), m_budget(kCheckBudget) {
    m_expander.SetMeasure(measure);
}

bool CCheckEngine::Lay(const std::string& templateText, const std::vector<std::string>& arguments,
                       arglist::ArgumentLines& lines) {
    m_expander.SetMacros(m_userNames, m_userNames);
    try {
        lines = m_expander.LayArgumentList(templateText, arguments);
    } catch (const CExpansionTooLarge&) {
        return false;
    }
    ++m_checks;
    return true;
}

std::vector<std::string> CCheckEngine::UserValues(const CommentValues& values) const {
    std::vector<std::string> userValues;
    for (const std::string& name : m_userNames) {
        const auto found = values.userMacros.find(name);
        userValues.push_back(found == values.userMacros.end() ? name : found->second);
    }
    return userValues;
}

bool CCheckEngine::Expand(const std::string& text, const CommentValues& values, const CalendarDate* day,
                          std::string& out) {
    CalendarDate date = kFirstProbeDay;
    const auto dateValue = values.builtIns.find(kDateName);
    if (day) {
        date = *day;
    } else if (dateValue != values.builtIns.end() &&
               !CDateFormat(m_expander.GetTemplateSettings().dateFormat).Parse(dateValue->second, date)) {
        return false;
    }
    // Each built-in value as its row finds it from the text that stood, or
    // from the day. Only the date has probe days of its own: another value
    // found from the day is taken as it stood, where it was found.
    std::map<std::string, std::string> builtIns;
    for (const builtins::BuiltInMacro& macro : builtins::Table()) {
        const auto stood = values.builtIns.find(macro.name);
        const bool told = macro.source != builtins::Source::Day;
        if (!told && macro.name != std::string(kDateName) && stood != values.builtIns.end()) {
            builtIns[macro.name] = stood->second;
            continue;
        }
        builtIns[macro.name] = macro.value(told ? BuiltInValue(values, macro.name) : std::string(), date,
                                           m_expander.GetTemplateSettings());
    }
    CRecalledPrompt prompt(values.answers, nullptr);
    m_expander.SetMacros(m_userNames, UserValues(values));
    m_expander.SetBuiltInValues(&builtIns);
    m_expander.SetUserPrompt(&prompt);
    ++m_checks;
    bool expanded = true;
    try {
        out = m_standIns ? m_expander.ExpandWithLabelledPrompts(text, m_mode, *m_standIns)
                         : m_expander.Expand(text, m_mode);
    } catch (const CExpansionTooLarge&) {
        // Values that no comment could have held.
        expanded = false;
    }
    m_expander.SetBuiltInValues(nullptr);
    m_expander.SetUserPrompt(nullptr);
    return expanded;
}

void CCheckEngine::RenewBudget() {
    m_checks = 0;
    m_budget = kCheckBudget;
}

void CCheckEngine::LimitBudget(int more) {
    if (m_checks + more < m_budget) m_budget = m_checks + more;
}

}  // namespace recognition
