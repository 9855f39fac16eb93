/*
 * Puts the store's templates into one ordered list and answers a question about a place by
 * building readings for that place and asking them once. The Find calls return a verdict that
 * holds its comments by value, so the temporary readings may go at the end of the statement.
 */
#include "comments/CCommentFinder.h"

#include <utility>

#include "templates/CTemplateFile.h"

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
    // Names and bodies are paired by index up to the shorter list: with 3 names and 2 bodies the
    // third name is left out.
    for (std::size_t i = 0; i < names.size() && i < bodies.size(); ++i)
        all.push_back({CommentKind::ExtraTemplate, names[i], bodies[i], PromptMode::Plain});
    return all;
}

std::unique_ptr<CCommentReadings> CCommentFinder::ReadingsAround(const std::string& text,
                                                                 std::size_t place) const {
    // The readings keep a reference to m_templates, so the finder must outlive them too.
    return std::make_unique<CCommentReadings>(m_templates, m_recogniser, text, place);
}

CommentVerdict CCommentFinder::FindAtStart(const std::string& text) const {
    return ReadingsAround(text, 0)->At();
}

CommentVerdict CCommentFinder::FindAbove(const std::string& text, std::size_t end) const {
    return ReadingsAround(text, end)->Above();
}
