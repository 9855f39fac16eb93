/*
 * Lays the expansion over the text one line at a time, moving a position in each as bytes match.
 * Each line is cut into a stretch without its line end, where a template byte must equal the
 * text's byte and a probe byte copies text into that probe's reading. The positions are passed by
 * reference down to the innermost step, so after a mismatch they still tell where it happened. The
 * last probe and its end are remembered between steps, to decide whether a reading goes on or
 * starts a new run.
 */
#include "comments/CAligner.h"

#include <string_view>

#include "comments/CProbes.h"
#include "comments/CommentLines.h"
#include "text/DisplayWidth.h"

namespace recognition {

namespace {

const int kNoProbe = -1;

}  // namespace

CAligner::CAligner(const std::string& expansion, const std::string& text, const AlignOptions& options)
    : m_x(expansion), m_e(text), m_options(options) {}

// Readings must be set and have an entry for the probe. Probe bytes at 3 and 4 share one run,
// since the first ends at 4; the same probe at 7 begins another. The caller must then move
// m_lastProbeEnd, or the next byte splits the run.
std::string& CAligner::RunAt(int probe, std::size_t xi) {
    ProbeReading& reading = (*m_options.readings)[static_cast<std::size_t>(probe)];
    if (reading.empty() || probe != m_lastProbe || xi != m_lastProbeEnd) reading.emplace_back();
    m_lastProbe = probe;
    return reading.back();
}

int CAligner::ProbeAt(std::size_t at, std::size_t& length) const {
    length = 1;
    return m_options.probes ? m_options.probes->At(m_x, at, length) : kNoProbe;
}

bool CAligner::AlignAt(std::size_t pos, Alignment& result) {
    result = Alignment();
    m_result = &result;
    m_lastProbe = -1;
    m_lastProbeEnd = 0;
    std::size_t& xi = m_xi;
    std::size_t& ei = m_ei;
    xi = 0;
    ei = pos;
    // The loop's increment is skipped on failure, so failedLine keeps the zero-based index of the
    // line that failed.
    for (bool done = false; xi < m_x.size() && !done; ++result.failedLine) {
        if (!AlignLine(xi, ei, done)) {
            result.failedAt = xi;
            result.failedAtText = ei;
            return false;
        }
    }
    result.failedLine = 0;
    result.consumed = ei - pos;
    return true;
}

bool CAligner::AlignLine(std::size_t& xi, std::size_t& ei, bool& done) {
    const std::size_t xLineFeed = m_x.find('\n', xi);
    if (xLineFeed == std::string::npos) {
        // The last line of x ends inside a line of the text.
        const std::size_t eLineFeed = m_e.find('\n', ei);
        done = true;
        // Text left over on this line is no mismatch, and missing blanks are not forgiven here.
        return AlignStretch(xi, m_x.size(), ei, eLineFeed == std::string::npos ? m_e.size() : eLineFeed,
                            false);
    }
    std::size_t xEnd = xLineFeed;
    // The CR is dropped on both sides, so CR LF and LF match each other. For "ab\r\n" at 0 the
    // stretch ends at 2 and the next line starts at 4.
    if (xEnd > xi && m_x[xEnd - 1] == '\r') --xEnd;
    if (ei >= m_e.size()) return false;
    const std::size_t eLineFeed = m_e.find('\n', ei);
    std::size_t eEnd = eLineFeed == std::string::npos ? m_e.size() : eLineFeed;
    const bool crLf = eLineFeed != std::string::npos && eEnd > ei && m_e[eEnd - 1] == '\r';
    if (crLf) --eEnd;
    if (!AlignStretch(xi, xEnd, ei, eEnd, true) || ei != eEnd) return false;
    if (eLineFeed == std::string::npos) {
        // A text that ends without a line end fits only if the expansion has nothing after this
        // one.
        if (xLineFeed + 1 != m_x.size()) return false;
        m_result->finalLineEndMissing = true;
        ei = m_e.size();
        done = true;
        return true;
    }
    ++(crLf ? m_result->crLf : m_result->lf);
    m_result->lineEnds += crLf ? 'c' : 'l';
    ei = eLineFeed + 1;
    xi = xLineFeed + 1;
    return true;
}

bool CAligner::AlignStretch(std::size_t& xi, std::size_t xEnd, std::size_t& ei, std::size_t eEnd,
                            bool mayBeStripped) {
    while (xi < xEnd) {
        std::size_t unit = 1;
        const int probe = ProbeAt(xi, unit);
        if (ei >= eEnd) {
            if (!AlignStripped(xi, unit, probe, mayBeStripped)) return false;
            continue;
        }
        if (probe == kNoProbe) {
            if (m_x[xi] != m_e[ei]) return false;
            ++xi;
            ++ei;
            continue;
        }
        if (m_options.measure == layout::Measure::Bytes) {
            RunAt(probe, xi) += m_e[ei++];
            xi += unit;
            m_lastProbeEnd = xi;
            continue;
        }
        if (!ReadCharacter(xi, xEnd, ei, eEnd, probe)) return false;
    }
    return true;
}

// Blanks an editor stripped from the end of the line.
bool CAligner::AlignStripped(std::size_t& xi, std::size_t unit, int probe, bool mayBeStripped) {
    if (!mayBeStripped || (probe == kNoProbe && !IsBlankOrTab(m_x[xi]))) return false;
    // Set before the options are asked, so a refused match still shows that blanks were the cause.
    m_result->stripped = true;
    if (m_options.stripped == Stripped::None) return false;
    if (probe != kNoProbe) {
        if (m_options.stripped != Stripped::Values) return false;
        RunAt(probe, xi) += ' ';
        m_lastProbeEnd = xi + unit;
    }
    xi += unit;
    return true;
}

// A probe byte stands for one column of the value: where columns are
// counted, a whole character, a wide one taking two probe bytes.
bool CAligner::ReadCharacter(std::size_t& xi, std::size_t xEnd, std::size_t& ei, std::size_t eEnd,
                             int probe) {
    std::string& reading = RunAt(probe, xi);
    // Cutting the view at eEnd keeps a character from reaching into the line end.
    const std::string_view line = std::string_view(m_e).substr(0, eEnd);
    text::ColumnCount columns;
    const std::size_t length = text::CharacterAt(line, ei, columns);
    // A character without a column of its own still uses up one probe byte, so the loop moves on
    // in the expansion.
    const std::size_t taken = columns.value < 1 ? 1 : static_cast<std::size_t>(columns.value);
    for (std::size_t k = 0; k < taken; ++k) {
        std::size_t next = 1;
        if (xi >= xEnd || ProbeAt(xi, next) != probe) return false;
        xi += next;
    }
    reading.append(m_e, ei, length);
    ei += length;
    m_lastProbeEnd = xi;
    // Marks that combine with it take no column of their own.
    while (ei < eEnd) {
        const std::size_t mark = text::CharacterAt(line, ei, columns);
        if (columns.value != 0) break;
        reading.append(m_e, ei, mark);
        ei += mark;
    }
    return true;
}

bool Align(const std::string& expansion, const std::string& text, std::size_t pos,
           const AlignOptions& options, Alignment& result) {
    return CAligner(expansion, text, options).AlignAt(pos, result);
}

bool Align(const std::string& expansion, const std::string& text, std::size_t pos, layout::Measure measure,
           Alignment& result, Stripped stripped) {
    AlignOptions options;
    options.measure = measure;
    options.stripped = stripped;
    // The aligner keeps a reference to these local options, which is sound because it is gone
    // before this call returns.
    return Align(expansion, text, pos, options, result);
}

}  // namespace recognition
