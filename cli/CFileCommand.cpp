/*
 * Feeds the file section of the template store to the comment command and, unless addAlways is
 * set, moves its text into a rewriter, from which WrittenTemplate then hands it out.
 */
#include "cli/CFileCommand.h"

#include "cli/CCommandLine.h"
#include "templates/CTemplateFile.h"

bool CFileCommand::TakeTemplate(std::string& text) {
    CTemplateFile store;
    const bool fileFound = LoadStore(store);
    RefuseFaults(store.FaultsOf(store.StartMarkerOf(CTemplateFile::SectionKind::File)));
    return TakeSection(store.TakeFileComment(), store.StartMarkerOf(CTemplateFile::SectionKind::File).c_str(),
                       store.EndMarkerOf(CTemplateFile::SectionKind::File).c_str(), fileFound, text);
}

std::unique_ptr<CCommentRewriter> CFileCommand::MakeRewriter(std::string& templateText) {
    if (m_options.addAlways) return nullptr;
    std::vector<CommentTemplate> templates;
    templates.push_back(
        {CommentKind::FileComment, std::string(), std::move(templateText), PromptMode::InLines});
    auto rewriter = std::make_unique<CCommentRewriter>(m_options, m_expander, std::move(templates));
    // Points into the rewriter's own list, so it is good only while that rewriter lives; the
    // caller's string has been moved from.
    m_held = &rewriter->Templates().front().text;
    return rewriter;
}

const std::string& CFileCommand::WrittenTemplate(const std::string& taken) const {
    return m_held ? *m_held : taken;
}
