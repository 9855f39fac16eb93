/*
 * Supplies the text of a template chosen by name and expands its macros. TakeTemplate loads the
 * store, finds the name, refuses a section with faults and only then takes the body; false means a
 * warning was given and there is no text to insert.
 */
#include "cli/CTemplateCommand.h"

#include "cli/CCommandLine.h"
#include "cli/CTextSources.h"
#include "cli/CWarnings.h"
#include "cli/TemplateMessages.h"
#include "templates/CTemplateFile.h"

bool CTemplateCommand::TakeTemplate(std::string& text) {
    CTemplateFile store;
    LoadStore(store);
    const std::string& name = m_options.templateName;
    const std::string& path = m_sources.GetTemplatesPath();
    // The first one of that name when the file has it twice, as the add-in
    // gives both entries the first one's body.
    const std::vector<std::string>& names = store.GetTemplateNames();
    std::size_t at = 0;
    while (at < names.size() && at < store.GetTemplateBodies().size() && names[at] != name) ++at;
    // A name that has no body at its index is treated as unknown too.
    if (at == names.size() || at == store.GetTemplateBodies().size())
        throw templatemessages::UnknownTemplate(name, names, path);
    RefuseFaults(store.FaultsOf(CTemplateFile::kExtraTemplateStart + name + "]"));
    text = store.TakeTemplateBody(at);
    if (text != CTemplateFile::kNotFound) return true;
    const std::string start = CTemplateFile::kExtraTemplateStart + name + "]";
    // The end marker is made from the start marker, its first character replaced by \"[~\".
    m_warnings.Warn("the template '" + name + "' in '" + path + "' is empty or has no end marker " + "[~" +
                    start.substr(1) + "; the text stays as it is");
    return false;
}

std::string CTemplateCommand::ExpandText(const std::string& templateText, const std::string&) {
    return m_expander.Expand(templateText, PromptMode::Plain);
}
