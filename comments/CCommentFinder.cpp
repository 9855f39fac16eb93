#include "comments/CCommentFinder.h"

#include <utility>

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

CCommentFinder::CCommentFinder(std::vector<CommentTemplate> templates, const CCommentRecogniser& recogniser)
    : m_templates(std::move(templates)), m_recogniser(recogniser) {}

std::vector<CommentTemplate> CCommentFinder::TemplatesOf(const CTemplateFile& store) {
    std::vector<CommentTemplate> all = {
        {CommentKind::FunctionComment, std::string(), store.GetFunctionComment(), PromptMode::InLines},
        {CommentKind::FileComment, std::string(), store.GetFileComment(), PromptMode::InLines},
        {CommentKind::ChangeLogComment, std::string(), store.GetChangeLogComment(), PromptMode::InLines},
    };
    const std::vector<std::string>& names = store.GetTemplateNames();
    const std::vector<std::string>& bodies = store.GetTemplateBodies();
    for (std::size_t i = 0; i < names.size() && i < bodies.size(); ++i)
        all.push_back({CommentKind::ExtraTemplate, names[i], bodies[i], PromptMode::Plain});
    return all;
}

bool CCommentFinder::FindAtStart(const std::string& text, FoundComment& found) const {
    for (const CommentTemplate& t : m_templates) {
        if (!m_recogniser.Recognise(t.text, text, t.mode, found.comment)) continue;
        found.source = t;
        found.start = 0;
        return true;
    }
    return false;
}

bool CCommentFinder::FindAbove(const std::string& text, std::size_t end, FoundComment& found) const {
    // The nearest start first: the comment right above, not one further up.
    int lines = 0;
    for (std::size_t start = end; start > 0 && lines < kMaxCommentLines; ++lines) {
        const std::size_t feed = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
        start = feed == std::string::npos ? 0 : feed + 1;
        const std::string above = text.substr(start, end - start);
        for (const CommentTemplate& t : m_templates) {
            if (!m_recogniser.RecogniseWhole(t.text, above, t.mode, found.comment)) continue;
            found.source = t;
            found.start = start;
            return true;
        }
    }
    return false;
}
