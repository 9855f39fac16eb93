#pragma once
// Lays an expansion over a text from a position on. Every byte must be the
// text's, but a probe byte reads the text's byte into its reading; a line end
// matches either line end; the blanks at the end of a line may be missing
// from the text where the options allow (probe bytes there read as spaces
// only where they say so too: a value with fewer trailing blanks mostly says
// the same); the text may end on the last line without its line end. Where columns are counted, a
// probe byte reads a whole character of the text. The expansion's last line
// without a line end ends inside a line of the text.
#include <cstddef>
#include <string>
#include <vector>

#include "macros/LineLayout.h"

namespace recognition {

class CProbes;

// Which blanks at the end of a line an editor may have stripped from the text.
enum class Stripped { None, Template, Values };

// What a probe read: each run of the text it stood over, in order.
using ProbeReading = std::vector<std::string>;

struct AlignOptions {
    const CProbes* probes = nullptr;                // none: every byte is the text's
    std::vector<ProbeReading>* readings = nullptr;  // by probe, with probes
    Stripped stripped = Stripped::Template;
    layout::Measure measure = layout::Measure::Bytes;
};

struct Alignment {
    std::size_t consumed = 0;
    std::size_t failedLine = 0;    // the expansion's line that did not align
    std::size_t failedAt = 0;      // and the byte of the expansion where it did not
    std::size_t failedAtText = 0;  // and of the text
    bool stripped = false;         // blanks were missing at a line's end (where not allowed, it failed there)
    bool finalLineEndMissing = false;
    int crLf = 0;
    int lf = 0;
    std::string lineEnds;  // of the text's lines taken, in order: 'c' for CR LF, 'l' for LF
};

class CAligner {
public:
    CAligner(const std::string& expansion, const std::string& text, const AlignOptions& options);

    bool AlignAt(std::size_t pos, Alignment& result);

private:
    bool AlignLine(std::size_t& xi, std::size_t& ei, bool& done);
    // Lays x[xi, xEnd) over e[ei, eEnd): the stretch of one line, or of the last line of x.
    bool AlignStretch(std::size_t& xi, std::size_t xEnd, std::size_t& ei, std::size_t eEnd,
                      bool mayBeStripped);
    bool AlignStripped(std::size_t& xi, std::size_t unit, int probe, bool mayBeStripped);
    bool ReadCharacter(std::size_t& xi, std::size_t xEnd, std::size_t& ei, std::size_t eEnd, int probe);
    int ProbeAt(std::size_t at, std::size_t& length) const;
    // The run of the probe's reading that the byte of x at xi goes on, or begins.
    std::string& RunAt(int probe, std::size_t xi);

    const std::string& m_x;
    const std::string& m_e;
    const AlignOptions& m_options;
    Alignment* m_result = nullptr;
    std::size_t m_xi = 0;
    std::size_t m_ei = 0;
    int m_lastProbe = -1;  // the probe read last, and where in x it ended
    std::size_t m_lastProbeEnd = 0;
};

// The expansion laid over the text from pos on with the options.
bool Align(const std::string& expansion, const std::string& text, std::size_t pos,
           const AlignOptions& options, Alignment& result);
// The same, every byte the text's.
bool Align(const std::string& expansion, const std::string& text, std::size_t pos, layout::Measure measure,
           Alignment& result, Stripped stripped = Stripped::Template);

}  // namespace recognition
