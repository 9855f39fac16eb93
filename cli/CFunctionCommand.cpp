/*
 * Takes the function section of the template store and expands it against the selected
 * declaration. Before that, BeforeExpanding checks that the selection suits the template and makes
 * the argument prompts known to the answers. Both steps get the selection, since the arguments are
 * read from it.
 */
#include "cli/CFunctionCommand.h"

#include "cli/CWarnings.h"
#include "declarations/CDeclarationReader.h"
#include "macros/ArgumentList.h"
#include "templates/CTemplateFile.h"

bool CFunctionCommand::TakeTemplate(std::string& text) {
    CTemplateFile store;
    const bool fileFound = LoadStore(store);
    // The faults are looked up by this section's start marker, and before its text is taken.
    RefuseFaults(store.FaultsOf(store.StartMarkerOf(CTemplateFile::SectionKind::Function)));
    return TakeSection(store.TakeFunctionComment(),
                       store.StartMarkerOf(CTemplateFile::SectionKind::Function).c_str(),
                       store.EndMarkerOf(CTemplateFile::SectionKind::Function).c_str(), fileFound, text);
}

void CFunctionCommand::BeforeExpanding(const std::string& templateText, const std::string& selection) {
    // The declaration is the raw selection, untrimmed, read as the document's language.
    const CDeclarationReader declarations(m_expander.GetDeclarationSyntax());
    // A template without the argument tag says nothing of arguments, so a selection without a
    // parameter list gives no warning then.
    if (templateText.find(arglist::kArgumentTag) != std::string::npos &&
        !declarations.HasParameterList(selection)) {
        m_warnings.Warn(
            "the selection holds no parameter list (\"(\" and its \")\"), so the function comment "
            "says its arguments are None");
    }
    m_warnings.StopIfWarned();
    // The argument prompts, so that an answer given finds its prompt.
    for (const std::string& argument : declarations.Arguments(selection))
        m_answers.AddPromptText(arglist::PromptTextFor(argument));
}

std::string CFunctionCommand::ExpandText(const std::string& templateText, const std::string& selection) {
    return m_expander.ExpandFunctionComment(templateText, selection);
}
