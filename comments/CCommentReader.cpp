#include "comments/CCommentReader.h"

#include "comments/CCheckEngine.h"
#include "comments/CCommentSearch.h"
#include "comments/CProbes.h"
#include "comments/CTemplateOutline.h"
#include "templates/CTemplateText.h"

CCommentReader::CCommentReader(const std::string& body, const std::string& text, PromptMode mode,
                               const RecognitionSettings& settings)
    : m_text(text),
      m_mode(mode),
      m_settings(settings),
      m_template(body),
      // A template with faults makes no comment: nothing is read.
      m_templateText(m_template.Faults().empty() ? m_template.Text() : m_nothing),
      m_outline(std::make_unique<recognition::CTemplateOutline>(m_templateText, m_settings.macroNames,
                                                                text.size())) {}

CCommentReader::~CCommentReader() = default;

recognition::CCommentSearch& CCommentReader::Search() {
    if (m_search) return *m_search;
    m_engine = std::make_unique<recognition::CCheckEngine>(m_settings.macroNames, m_mode, m_settings.measure);
    m_engine->SetTemplateSettings(m_template.Settings());
    m_probes = std::make_unique<recognition::CProbes>(m_templateText, m_text);
    if (m_settings.measure == layout::Measure::DisplayColumns) m_probes->FindHeavy(m_templateText, m_text);
    m_search = std::make_unique<recognition::CCommentSearch>(m_templateText, m_text, m_settings.macroNames,
                                                             m_settings.hints, m_settings.arguments,
                                                             *m_engine, *m_probes);
    return *m_search;
}

bool CCommentReader::Longest(std::size_t start, RecognisedComment& comment) {
    return m_outline->MayHold(m_text, start) &&
           Search().Read(start, recognition::ReadingEnd{true, 0}, comment);
}

bool CCommentReader::EndingAt(std::size_t start, std::size_t end, RecognisedComment& comment) {
    return m_outline->MayHold(m_text, start) &&
           Search().Read(start, recognition::ReadingEnd{false, end}, comment);
}
