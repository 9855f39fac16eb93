#include "comments/CCommentReader.h"

#include "comments/CCheckEngine.h"
#include "comments/CCommentSearch.h"
#include "comments/CProbes.h"

CCommentReader::CCommentReader(const std::string& templateText, const std::string& text, PromptMode mode,
                               const RecognitionSettings& settings)
    : m_settings(settings),
      m_engine(std::make_unique<recognition::CCheckEngine>(m_settings.macroNames, mode, m_settings.measure)),
      m_probes(std::make_unique<recognition::CProbes>(templateText, text)) {
    if (m_settings.measure == layout::Measure::DisplayColumns) m_probes->FindHeavy(templateText, text);
    m_search = std::make_unique<recognition::CCommentSearch>(templateText, text, m_settings.macroNames,
                                                             m_settings.hints, *m_engine, *m_probes);
}

CCommentReader::~CCommentReader() = default;

bool CCommentReader::Longest(std::size_t start, RecognisedComment& comment) {
    return m_search->Read(start, recognition::ReadingEnd{true, 0}, comment);
}

bool CCommentReader::EndingAt(std::size_t start, std::size_t end, RecognisedComment& comment) {
    return m_search->Read(start, recognition::ReadingEnd{false, end}, comment);
}
