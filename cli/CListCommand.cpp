/*
 * Prints what the templates file or the macros hold, for the user to read. Each listing is
 * gathered whole and written with one call, so a failure while loading leaves no half of a list on
 * standard output.
 */
#include "cli/CListCommand.h"

#include "cli/CCliPlatform.h"
#include "cli/CTextSources.h"
#include "cli/CWarnings.h"
#include "cli/TemplateMessages.h"
#include "cli/TerminalText.h"
#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

int CListCommand::Templates(const CTextSources& sources, CWarnings& warnings) {
    CTemplateFile templates;
    if (!sources.LoadTemplates(templates))
        warnings.Warn(templatemessages::NoTemplatesFile(sources.GetTemplatesPath()));
    // Comes before the listing is built, so that a stop here prints no names.
    warnings.StopIfWarned();
    std::string listing;
    for (const std::string& name : templates.GetTemplateNames())
        listing += terminaltext::Escaped(name) + "\n";
    CCliPlatform::WriteStandardOutput(listing);
    return 0;
}

int CListCommand::Macros(const CTextSources& sources) {
    CMacroExpander expander;
    sources.LoadMacros(expander);
    const std::vector<std::string>& names = expander.GetMacroNames();
    const std::vector<std::string>& values = expander.GetMacroValues();
    std::string listing;
    // Name and value are paired by index; the shorter list sets the end.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        listing += terminaltext::Escaped(names[i]) + " = " + terminaltext::Escaped(values[i]) + "\n";
    CCliPlatform::WriteStandardOutput(listing);
    return 0;
}
