/*
 * Reads one template's comments at a given start, cheapest test first: the outline rules starts
 * out, then a search looks for a reading, and a second, padded search follows only if that finds
 * none and a template line ends in '$'. Both searches are built on first use and kept, so later
 * starts share their engines and probes.
 */
#include "comments/CCommentReader.h"

#include "comments/CCheckEngine.h"
#include "comments/CCommentSearch.h"
#include "comments/CProbes.h"
#include "comments/CTemplateOutline.h"
#include "templates/CTemplateText.h"

// m_templateText refers to text held by this object, so m_template and m_nothing must stay
// declared before it, and m_outline, which is built from it, after it.
CCommentReader::CCommentReader(const std::string& body, const std::string& text, PromptMode mode,
                               const RecognitionSettings& settings)
    : m_text(text),
      m_mode(mode),
      m_settings(settings),
      m_template(body),
      // A template with faults makes no comment: nothing is read.
      m_templateText(m_template.Faults().empty() ? m_template.Text() : m_nothing),
      m_outline(std::make_unique<recognition::CTemplateOutline>(m_templateText, m_settings.macroNames,
                                                                text.size())) {
    // The padded search differs from the first in this setting alone, so without it there is
    // nothing more to try.
    if (!m_template.Settings().openEndsAsIs) return;
    for (std::size_t begin = 0; begin < m_templateText.size() && !m_mayEndOpen;) {
        const std::size_t feed = m_templateText.find('\n', begin);
        std::size_t end = feed == std::string::npos ? m_templateText.size() : feed;
        // The CR goes first, so that "x$\r\n" counts as ending in '$' just as "x$\n" does. An
        // empty line has end equal to begin and does not count.
        if (end > begin && m_templateText[end - 1] == '\r') --end;
        m_mayEndOpen = end > begin && m_templateText[end - 1] == '$';
        begin = feed == std::string::npos ? m_templateText.size() : feed + 1;
    }
}

// Defined here because the header only declares the types that the unique_ptr members delete.
CCommentReader::~CCommentReader() = default;

recognition::CCommentSearch& CCommentReader::Search() {
    if (m_search) return *m_search;
    m_engine = std::make_unique<recognition::CCheckEngine>(m_settings.macroNames, m_mode, m_settings.measure);
    // Must come before the search is built: its constructor already expands the date probes with
    // this engine.
    m_engine->SetTemplateSettings(m_template.Settings());
    m_probes = std::make_unique<recognition::CProbes>(m_templateText, m_text);
    if (m_settings.measure == layout::Measure::DisplayColumns) m_probes->FindHeavy(m_templateText, m_text);
    m_search = std::make_unique<recognition::CCommentSearch>(m_templateText, m_text, m_settings.macroNames,
                                                             m_settings.hints, m_settings.arguments,
                                                             *m_engine, *m_probes);
    return *m_search;
}

recognition::CCommentSearch& CCommentReader::PaddedSearch() {
    if (m_paddedSearch) return *m_paddedSearch;
    TemplateSettings padded = m_template.Settings();
    padded.openEndsAsIs = false;
    // An engine of its own, so that the changed setting does not reach the one Search() uses.
    m_paddedEngine =
        std::make_unique<recognition::CCheckEngine>(m_settings.macroNames, m_mode, m_settings.measure);
    m_paddedEngine->SetTemplateSettings(padded);
    m_paddedProbes = std::make_unique<recognition::CProbes>(m_templateText, m_text);
    if (m_settings.measure == layout::Measure::DisplayColumns)
        m_paddedProbes->FindHeavy(m_templateText, m_text);
    m_paddedSearch = std::make_unique<recognition::CCommentSearch>(
        m_templateText, m_text, m_settings.macroNames, m_settings.hints, m_settings.arguments,
        *m_paddedEngine, *m_paddedProbes);
    return *m_paddedSearch;
}

// A comment as today's layout writes it, else, where a line of the template
// ends in a macro, as it was written before such a value went in as it is.
bool CCommentReader::Read(std::size_t start, const recognition::ReadingEnd& end, RecognisedComment& comment) {
    if (!m_outline->MayHold(m_text, start)) return false;
    if (Search().Read(start, end, comment)) return true;
    if (!m_mayEndOpen || !PaddedSearch().Read(start, end, comment)) return false;
    comment.openEndsPadded = true;
    return true;
}

bool CCommentReader::Longest(std::size_t start, RecognisedComment& comment) {
    // With longest set, the end position is not looked at, so the 0 has no meaning.
    return Read(start, recognition::ReadingEnd{true, 0}, comment);
}

bool CCommentReader::EndingAt(std::size_t start, std::size_t end, RecognisedComment& comment) {
    // Here a reading counts only if it stops exactly at end, an offset in the text and not a
    // length.
    return Read(start, recognition::ReadingEnd{false, end}, comment);
}
