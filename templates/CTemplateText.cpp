/*
 * Splits a template body into the comment's own text and its settings. The constructor sends lines
 * that begin with "$SETTINGS" to ReadSettingsLine, which cuts them into pairs for ReadSetting to
 * check and store, and joins the other lines into m_text. The first fault ends the reading of its
 * line, but later lines are still read, so one pass can gather faults from several lines. Text()
 * points at the caller's body until the constructor switches it to m_text.
 */
#include "templates/CTemplateText.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "clock/CDateFormat.h"
#include "templates/TemplateSyntax.h"
#include "text/TextOps.h"

namespace {

// The "\n" must go first, since the "\r" of a CR LF is the last character only after that. Faults
// quote the rest of a line, which thus brings no line break into the message.
std::string ContentOf(const std::string& line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') --end;
    if (end > 0 && line[end - 1] == '\r') --end;
    return line.substr(0, end);
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

}  // namespace

CTemplateText::CTemplateText(const std::string& body) : m_kept(&body) {
    if (!HasSettings(body)) return;
    const std::vector<std::string> lines = text::LinesOf(body);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string content = ContentOf(lines[i]);
        // Counts settings lines too, so a fault names the line of the template as given, not of
        // the text left over.
        const int number = static_cast<int>(i) + 1;
        // Only a line that begins with it is a settings line: elsewhere the
        // text is what it always was, part of the comment.
        if (text::Trim(content).compare(0, std::strlen(syntax::kSettings), syntax::kSettings) != 0) {
            kept.push_back(lines[i]);
            continue;
        }
        // The line is left out of the text even when reading it adds a fault.
        ReadSettingsLine(content, number);
    }
    for (const std::string& line : kept) m_text += line;
    m_kept = &m_text;
}

bool CTemplateText::HasSettings(const std::string& text) {
    return text.find(syntax::kSettings) != std::string::npos;
}

void CTemplateText::AddFault(int line, std::string message) {
    m_faults.push_back(Fault{line, std::move(message)});
}

// "$SETTINGS", then NAME=VALUE pairs parted by blanks, then "$", then blanks only.
void CTemplateText::ReadSettingsLine(const std::string& content, int line) {
    const std::string usage = "a settings line reads $SETTINGS NAME=VALUE ...$";
    // The find cannot fail: the constructor passes only lines that begin with the macro once
    // trimmed. Blanks may stand before it.
    std::size_t at = content.find(syntax::kSettings) + std::strlen(syntax::kSettings);
    if (at < content.size() && !text::IsBlank(content[at]) && content[at] != '$')
        return AddFault(line, usage);
    for (;;) {
        while (at < content.size() && text::IsBlank(content[at])) ++at;
        if (at == content.size()) return AddFault(line, usage + ", with the \"$\" that ends it");
        if (content[at] == '$') break;
        const std::size_t nameBegin = at;
        while (at < content.size() && IsNameChar(content[at])) ++at;
        const std::string name = content.substr(nameBegin, at - nameBegin);
        if (name.empty() || at == content.size() || content[at] != '=')
            return AddFault(line, usage + " (no NAME=VALUE at '" + content.substr(nameBegin) + "')");
        std::string value;
        // Between quotes a value may hold blanks and "$", either of which would end an unquoted
        // one: date=%Y-%m$ gives "%Y-%m" and leaves at on the "$" that ends the loop.
        if (++at < content.size() && content[at] == '"') {
            const std::size_t close = content.find('"', at + 1);
            if (close == std::string::npos)
                return AddFault(line, "the value of " + name + " has no closing \"");
            value = content.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const std::size_t begin = at;
            while (at < content.size() && !text::IsBlank(content[at]) && content[at] != '$') ++at;
            value = content.substr(begin, at - begin);
        }
        // ReadSetting has already added the fault.
        if (!ReadSetting(name, value, line)) return;
    }
    if (!text::Trim(content.substr(at + 1)).empty())
        AddFault(line, "a settings line holds nothing after the \"$\" that ends it");
}

bool CTemplateText::ReadSetting(const std::string& name, const std::string& value, int line) {
    if (std::find(m_settingNames.begin(), m_settingNames.end(), name) != m_settingNames.end()) {
        AddFault(line, "the setting " + name + " is given twice");
        return false;
    }
    // Noted before the value is checked, and kept across lines: a second "date" is a fault even on
    // another line or after a bad first one.
    m_settingNames.push_back(name);
    if (name == "ends") {
        if (value != "as-is" && value != "padded") {
            AddFault(line, "ends=" + value + ": expected as-is or padded");
            return false;
        }
        m_settings.openEndsAsIs = value == "as-is";
    } else if (name == "date") {
        std::string fault;
        if (value.empty() || !CDateFormat::IsValid(value, fault)) {
            AddFault(line, value.empty() ? "date= needs a format, such as %Y-%m-%d" : fault);
            return false;
        }
        m_settings.dateFormat = value;
    } else {
        AddFault(line, "unknown setting '" + name + "': the settings are date and ends");
        return false;
    }
    return true;
}
