#pragma once
// Matches one template line against the text at a position. It lays probes
// for the line's values into the line with the engine itself and reads the
// text where they came to stand, so that padding and wrapping onto
// continuation lines are undone by the engine's own layout; the line expanded
// with the values read must give the text.
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comments/CAligner.h"
#include "comments/CChoiceWalk.h"
#include "comments/CValuesEdit.h"
#include "comments/RecognisedComment.h"
#include "comments/TemplatePlaces.h"

namespace recognition {

class CCheckEngine;
class CProbes;

// What every line matched in one text shares.
struct SearchContext {
    const std::string& text;
    const std::map<std::string, std::string>& hints;  // today's values, by HintKey
    const std::vector<std::string>& arguments;        // today's arguments, tried first
    CCheckEngine& engine;
    const CProbes& probes;
    std::string firstDayText;  // the date written on the two probe days
    std::string secondDayText;
};

class CLineMatcher {
public:
    // Offered what the line took of the text and the values found with it;
    // true takes them.
    // The values are those found above with the line's own; they stand
    // while next runs.
    using Next = std::function<bool(std::size_t consumed, CommentValues& values)>;

    explicit CLineMatcher(SearchContext& context) : m_context(context) {}

    // Offers next every way in which the template line, with values for its
    // places, gives the text at pos, until next takes one. The values come
    // back as they were given.
    bool Match(const std::string& line, const std::vector<Place>& places, std::size_t pos,
               CommentValues& values, const Next& next);

    // The blanks an editor may have stripped from the ends of the lines.
    void SetStripped(Stripped stripped) { m_stripped = stripped; }
    // A line failed where an editor may have stripped blanks.
    bool SawStripped() const { return m_sawStripped; }
    void ForgetStripped() { m_sawStripped = false; }

private:
    // The line being matched.
    struct LineTry {
        const std::string& line;
        const std::vector<Place>& places;
        std::size_t pos;
        CommentValues& values;
        const Next& next;
        std::set<std::vector<std::size_t>> tried;
        std::size_t wrapping;  // the place whose lengths are tried, or kNoPlace
    };
    static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
    static constexpr std::size_t kAllEnds = static_cast<std::size_t>(-1);

    std::vector<std::vector<Choice>> Combos(const std::string& content, const std::string& textLine,
                                            std::size_t room, std::size_t endsTaken) const;
    std::size_t RoomBelow(std::size_t lineFeed) const;
    bool TryLengths(const std::vector<Choice>& combo, std::size_t at);
    // Of a value tried at one length: whether no longer one can do, and how
    // many lengths on the next that may.
    struct LengthVerdict {
        bool hopeless = false;
        std::size_t skip = 1;
    };
    bool TryCombo(const std::vector<Choice>& combo, LengthVerdict* verdict = nullptr);
    bool TryProbes(const std::vector<Choice>& combo, bool heavy, LengthVerdict* verdict);
    bool LayProbes(const std::vector<Choice>& combo, bool heavy, CValuesEdit& probed,
                   std::vector<int>& probeOf, int& dateProbe) const;
    bool ReadValues(const std::vector<Choice>& combo, const std::vector<int>& probeOf,
                    const std::vector<ProbeReading>& readings, CValuesEdit& found) const;
    void JudgeLengths(const std::string& laid, const std::vector<int>& probeOf, const Alignment& alignment,
                      std::size_t laidLines, bool heavy, LengthVerdict& verdict) const;
    std::size_t PaddingShown(const std::string& laid, std::size_t end, std::size_t at) const;
    bool MarkDates(const CommentValues& probed, char probe, std::string& laid);

    SearchContext& m_context;
    LineTry* m_try = nullptr;
    std::size_t m_linesLeft = 0;
    Stripped m_stripped = Stripped::None;
    bool m_sawStripped = false;
};

}  // namespace recognition
