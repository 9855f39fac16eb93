#pragma once
// Expands template lines with given values, through the engine itself, and
// counts what that costs a recognition.
#include <string>
#include <vector>

#include "comments/RecognisedComment.h"
#include "macros/ArgumentList.h"
#include "clock/CFixedClock.h"
#include "macros/CMacroExpander.h"
#include "macros/PromptMode.h"

class CLabelledPrompts;

namespace recognition {

// Two days whose texts show where the engine puts the date.
extern const CalendarDate kFirstProbeDay;
extern const CalendarDate kSecondProbeDay;

class CCheckEngine {
public:
    CCheckEngine(const std::vector<std::string>& userNames, PromptMode mode, layout::Measure measure);

    layout::Measure GetMeasure() const { return m_measure; }
    PromptMode GetMode() const { return m_mode; }
    // How the template lays its values out.
    void SetTemplateSettings(const TemplateSettings& settings) { m_expander.SetTemplateSettings(settings); }
    const TemplateSettings& GetTemplateSettings() const { return m_expander.GetTemplateSettings(); }
    // The stand-ins of the argument lines being matched; null for none.
    void SetStandIns(const CLabelledPrompts* standIns) { m_standIns = standIns; }

    // The template with argument lines for those arguments; false when they cannot be laid.
    bool Lay(const std::string& templateText, const std::vector<std::string>& arguments,
             arglist::ArgumentLines& lines);

    // False when the values hold a date that no clock gives, or would make a
    // text larger than the engine allows. A day given is the date's.
    bool Expand(const std::string& text, const CommentValues& values, const CalendarDate* day,
                std::string& out);

    bool Spent() const { return m_checks >= m_budget; }
    void RenewBudget();
    // At most that many more checks.
    void LimitBudget(int more);

private:
    std::vector<std::string> UserValues(const CommentValues& values) const;

    const std::vector<std::string>& m_userNames;
    PromptMode m_mode;
    layout::Measure m_measure;
    CMacroExpander m_expander;
    const CLabelledPrompts* m_standIns = nullptr;
    int m_checks = 0;
    int m_budget = 0;
};

}  // namespace recognition
