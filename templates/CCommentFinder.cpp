#include "templates/CCommentFinder.h"

#include "templates/CTemplateFile.h"

namespace {

// A comment is looked for no further above the lines it describes.
constexpr int kMaxCommentLines = 1000;

}  // namespace

std::string CommentTemplate::Describe() const {
    switch (kind) {
        case CommentKind::FunctionComment: return "function comment";
        case CommentKind::FileComment: return "file comment";
        case CommentKind::ChangeLogComment: return "change-log comment";
        case CommentKind::ExtraTemplate: break;
    }
    return "template '" + name + "'";
}

CCommentFinder::CCommentFinder(const CTemplateFile& templates, const CCommentRecogniser& recogniser)
    : m_templates(templates), m_recogniser(recogniser) {}

void CCommentFinder::OnlyKind(CommentKind kind, const std::string& name) {
    m_onlyOne = true;
    m_kind = kind;
    m_name = name;
}

std::vector<CommentTemplate> CCommentFinder::Templates() const {
    std::vector<CommentTemplate> all = {
        {CommentKind::FunctionComment, std::string(), m_templates.GetFunctionComment(), PromptMode::InLines},
        {CommentKind::FileComment, std::string(), m_templates.GetFileComment(), PromptMode::InLines},
        {CommentKind::ChangeLogComment, std::string(), m_templates.GetChangeLogComment(),
         PromptMode::InLines},
    };
    const std::vector<std::string>& names = m_templates.GetTemplateNames();
    const std::vector<std::string>& bodies = m_templates.GetTemplateBodies();
    for (std::size_t i = 0; i < names.size() && i < bodies.size(); ++i)
        all.push_back({CommentKind::ExtraTemplate, names[i], bodies[i], PromptMode::Plain});
    if (!m_onlyOne) return all;
    std::vector<CommentTemplate> chosen;
    for (CommentTemplate& t : all) {
        if (t.kind == m_kind && (m_kind != CommentKind::ExtraTemplate || t.name == m_name)) {
            chosen.push_back(std::move(t));
            // Two extra templates of one name both have the first one's body.
            break;
        }
    }
    return chosen;
}

bool CCommentFinder::FindAtStart(const std::string& text, FoundComment& found) const {
    for (const CommentTemplate& t : Templates()) {
        if (!m_recogniser.Recognise(t.text, text, t.mode, found.comment)) continue;
        found.source = t;
        found.start = 0;
        return true;
    }
    return false;
}

bool CCommentFinder::FindAbove(const std::string& text, std::size_t end, FoundComment& found) const {
    const std::vector<CommentTemplate> templates = Templates();
    // The nearest start first: the comment right above, not one further up.
    int lines = 0;
    for (std::size_t start = end; start > 0 && lines < kMaxCommentLines; ++lines) {
        const std::size_t feed = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
        start = feed == std::string::npos ? 0 : feed + 1;
        const std::string above = text.substr(start, end - start);
        for (const CommentTemplate& t : templates) {
            if (!m_recogniser.RecogniseWhole(t.text, above, t.mode, found.comment)) continue;
            found.source = t;
            found.start = start;
            return true;
        }
    }
    return false;
}
