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

#include "comments/CChoiceWalk.h"
#include "comments/RecognisedComment.h"
#include "comments/TemplatePlaces.h"

namespace recognition {

class CCheckEngine;
class CProbes;
struct Alignment;

// What every line matched in one text shares.
struct SearchContext {
    const std::string& text;
    const std::map<std::string, std::string>& hints;  // today's values, by HintKey
    CCheckEngine& engine;
    const CProbes& probes;
    std::string firstDayText;  // the date written on the two probe days
    std::string secondDayText;
};

class CLineMatcher {
public:
    // Offered what the line took of the text and the values found with it;
    // true takes them.
    using Next = std::function<bool(std::size_t consumed, const CommentValues& values)>;

    explicit CLineMatcher(SearchContext& context) : m_context(context) {}

    // Offers next every way in which the template line, with values for its
    // places, gives the text at pos, until next takes one.
    bool Match(const std::string& line, const std::vector<Place>& places, std::size_t pos,
               const CommentValues& values, const Next& next);

    // Values whose trailing blanks inside the comment an editor stripped.
    void SetReadStripped(bool read) { m_readStripped = read; }
    // A line failed where an editor may have stripped blanks.
    bool SawStripped() const { return m_sawStripped; }
    void ForgetStripped() { m_sawStripped = false; }

private:
    // The line being matched.
    struct LineTry {
        const std::string& line;
        const std::vector<Place>& places;
        std::size_t pos;
        const CommentValues& values;
        const Next& next;
        std::set<std::vector<std::size_t>> tried;
    };

    std::vector<std::vector<Choice>> Combos(const std::string& content, const std::string& textLine,
                                            std::size_t room) const;
    std::size_t RoomBelow(std::size_t lineFeed) const;
    bool TryLengths(const std::vector<Choice>& combo);
    bool TryCombo(const std::vector<Choice>& combo, bool* hopeless = nullptr);
    bool TryProbes(const std::vector<Choice>& combo, bool heavy, bool* hopeless);
    bool LayProbes(const std::vector<Choice>& combo, bool heavy, CommentValues& probed,
                   std::vector<int>& probeOf, int& dateProbe) const;
    bool ReadValues(const std::vector<Choice>& combo, const std::vector<int>& probeOf,
                    const std::vector<std::string>& readings, CommentValues& found) const;
    bool FailedBeforeLast(const std::string& laid, const std::vector<int>& probeOf,
                          const Alignment& alignment) const;
    bool MarkDates(const CommentValues& probed, char probe, std::string& laid);

    SearchContext& m_context;
    LineTry* m_try = nullptr;
    std::size_t m_linesLeft = 0;
    bool m_readStripped = false;
    bool m_sawStripped = false;
};

}  // namespace recognition
