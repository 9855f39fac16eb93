/*
 * Words the failures about templates files. Two functions only return text, UnknownTemplate
 * returns an error for its caller to throw, and RefuseFaults throws by itself.
 */
#include "cli/TemplateMessages.h"

#include <algorithm>

#include "cli/Messages.h"
#include "text/TextOps.h"

namespace templatemessages {

std::string NoTemplatesFile(const std::string& path) {
    if (path.empty()) {
        return "no templates file found: no configuration folder to look in (HOME is not set); "
               "give --templates FILE";
    }
    return "no templates file found at '" + path +
           "'; 'tavelin init' writes the default CommTemp.txt and Macro.txt there, or give --templates FILE";
}

CCliError UnknownTemplate(const std::string& name, const std::vector<std::string>& names,
                          const std::string& path) {
    std::string message = "no template named '" + name + "' in '" + path + "'";
    if (names.empty()) return CCliError::Failure(message + ", which has no extra templates");
    for (const std::string& other : names) {
        // An exact match would not have led here, so a name equal but for case is offered as the
        // likely one; the first such name is enough.
        if (!text::EqualIgnoringAsciiCase(other, name)) continue;
        message += " (letter case counts: did you mean '" + other + "'?)";
        break;
    }
    const std::size_t kNamesTold = 20;
    // The min keeps the end iterator within a shorter list. With 25 names, 20 are quoted and " and
    // 5 more" follows.
    std::vector<std::string> told(names.begin(), names.begin() + std::min(names.size(), kNamesTold));
    message += "; its templates are " + messages::Quoted(told);
    if (names.size() > told.size())
        message += " and " + std::to_string(names.size() - told.size()) + " more (tavelin list-templates)";
    return CCliError::Failure(message);
}

std::string SectionFault(const std::string& section, const std::string& endMarker, const std::string& body,
                         const std::string& path) {
    // An empty body means the section is not there at all; any other body reaching this point is
    // taken as a section without content or end marker.
    if (body.empty()) return "'" + path + "' has no " + section + " section; the text stays as it is";
    return "the " + section + " section in '" + path + "' is empty or has no end marker " + endMarker +
           "; the text stays as it is";
}

void RefuseFaults(const std::vector<CTemplateFile::Fault>& faults, const std::string& path) {
    if (faults.empty()) return;
    // One fault is told per run, the first in the list's order.
    const CTemplateFile::Fault& fault = faults.front();
    throw CCliError::Failure("'" + path + "', line " + std::to_string(fault.line) + ", in " + fault.what +
                             ": " + fault.message + "; nothing was written");
}

}  // namespace templatemessages
