/*
 * Picks the templates an update may match, hands them to a CCommentRewriter, and words the failure
 * when no comment is found. MakeRewriter loads the store, keeps the templates of the wanted kind
 * and stops at a fault in one of those. NoCommentStands joins LookedFor and WhereLookedFor into a
 * single message and throws it, so both halves have to read as one sentence.
 */
#include "cli/CUpdateCommand.h"

#include "cli/CCliError.h"
#include "cli/CCommandLine.h"
#include "cli/CSelection.h"
#include "cli/CTextSources.h"
#include "cli/TemplateMessages.h"
#include "templates/CTemplateFile.h"

namespace {

// None, an update without a kind, takes every template. The default branch serves an extra
// template, whose name must match exactly, letter case included.
bool IsKind(const CommentTemplate& t, CliCommand kind, const std::string& name) {
    switch (kind) {
        case CliCommand::None: return true;
        case CliCommand::FileComment: return t.kind == CommentKind::FileComment;
        case CliCommand::FunctionComment: return t.kind == CommentKind::FunctionComment;
        case CliCommand::ChangeLogComment: return t.kind == CommentKind::ChangeLogComment;
        default: return t.kind == CommentKind::ExtraTemplate && t.name == name;
    }
}

}  // namespace

// An update writes no template of its own: it takes the store's in MakeRewriter.
bool CUpdateCommand::TakeTemplate(std::string&) { return true; }

std::unique_ptr<CCommentRewriter> CUpdateCommand::MakeRewriter(std::string&) {
    CTemplateFile store;
    LoadStore(store);
    const CliCommand kind = m_options.updateKind;
    std::vector<CommentTemplate> templates;
    std::vector<CTemplateFile::Fault> faults = store.Faults();
    for (CommentTemplate& t : CCommentFinder::TemplatesOf(store)) {
        if (!IsKind(t, kind, m_options.templateName)) continue;
        // Faults are tied to a template by wording alone: what must equal "the " plus Describe().
        // A change to either text has to be made in both, or the fault no longer stops the update.
        // Faults of templates that were filtered out do not matter here.
        for (const CTemplateFile::Fault& fault : faults)
            if (fault.what == "the " + t.Describe()) RefuseFaults({fault});
        templates.push_back(std::move(t));
        // Two extra templates of one name both have the first one's body.
        if (kind == CliCommand::Template) break;
    }
    // Only a template asked for by name is refused here; for the other kinds an empty list goes on
    // to the rewriter.
    if (kind == CliCommand::Template && templates.empty())
        throw templatemessages::UnknownTemplate(m_options.templateName, store.GetTemplateNames(),
                                                m_sources.GetTemplatesPath());
    return std::make_unique<CCommentRewriter>(m_options, m_expander, std::move(templates));
}

void CUpdateCommand::NoCommentStands(const CSelection& selection, const std::string& path) {
    throw CCliError::Failure(LookedFor() + " " + WhereLookedFor(selection, path) + "; nothing was changed");
}

std::string CUpdateCommand::LookedFor() const {
    const std::string in = " in '" + m_sources.GetTemplatesPath() + "'";
    switch (m_options.updateKind) {
        case CliCommand::FileComment: return "no file comment made from the template" + in;
        case CliCommand::FunctionComment: return "no function comment made from the template" + in;
        case CliCommand::ChangeLogComment: return "no change-log comment made from the template" + in;
        case CliCommand::Template:
            return "no comment made from the template '" + m_options.templateName + "'" + in;
        default: return "no comment made from the templates" + in;
    }
}

std::string CUpdateCommand::WhereLookedFor(const CSelection& selection, const std::string& path) const {
    // Without a document there are no line numbers or path to tell, so this test comes before all
    // others.
    if (!selection.document) return "at the start of the selection";
    // A document text without a name is an editor's unnamed buffer.
    const std::string document = path.empty() ? " of the buffer" : " of '" + path + "'";
    if (m_options.HasInsertionPoint()) return "at line " + std::to_string(selection.first) + document;
    if (m_options.HasDeclaration()) {
        return "right above the declaration at line " + std::to_string(m_options.declarationLine) + document +
               ", nor at its start";
    }
    return "right above line " + std::to_string(selection.first) + document + ", nor at the start of lines " +
           std::to_string(selection.first) + "-" + std::to_string(selection.last);
}
