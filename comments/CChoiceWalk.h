#pragma once
// Proposes what may stand in each place of a template line, reading the
// line of the text: a value, with the blanks that fill it out, ends where the
// template's text after it shows again. One value of a line may go on below
// it.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comments/RecognisedComment.h"
#include "comments/TemplatePlaces.h"
#include "macros/LineLayout.h"

namespace recognition {

// What a line check puts in a place of the line.
struct Choice {
    enum class Kind {
        Known,  // the value found on a line above, or at the same place further left
        Hint,   // today's value
        Probe,  // a probe of that length
        Date,   // the date, wherever the engine puts it
        Range,  // probes of the lengths given and of every length from wrapFrom to wrapTo
    } kind;
    std::size_t length;
    std::set<std::size_t> lengths;
    std::size_t wrapFrom = 0;
    std::size_t wrapTo = 0;

    explicit Choice(Kind k, std::size_t probeLength = 0) : kind(k), length(probeLength) {}
    bool Probed() const { return kind == Kind::Probe || kind == Kind::Range; }
};

// A template line and the text line it is read against.
struct LineReading {
    const std::vector<Place>& places;
    const std::string& content;   // the template line without its line end
    const std::string& textLine;  // the text's line without its line end
    const CommentValues& values;  // found on the lines above
    std::size_t room;             // the bytes of the lines below, for a value that goes on there
};

// What the walk knows besides the line: today's values and how the engine counts.
struct WalkContext {
    const std::map<std::string, std::string>& hints;
    layout::Measure measure;
    std::size_t dateLength;  // of a date as the engine writes it
    std::string dateFormat;  // and how it writes it
    bool promptsWrap;        // answers are laid into their lines, not put in plainly
};

class CChoiceWalk {
public:
    CChoiceWalk(const LineReading& reading, const WalkContext& context);

    // Every combination of choices, one for each place, in the order
    // proposed, with no more than endsTaken ends tried for each place.
    std::vector<std::vector<Choice>> Combos(std::size_t endsTaken);

    // Whether the place at j is the same as one further left on the line.
    static bool AppearsBefore(const std::vector<Place>& places, std::size_t j);

private:
    // Where a place's text after it may begin, and what that text is.
    struct Stretch {
        std::string literal;  // the template's text up to the next place or the line's end
        std::string core;     // the same without the blanks that a value takes up
        bool last;
    };

    void Walk(std::size_t j, std::size_t s);
    bool SkipLabel(const Place& place, std::size_t& s) const;
    Stretch StretchAfter(std::size_t j) const;
    std::vector<std::size_t> EndsOf(std::size_t j, std::size_t s, const Stretch& stretch) const;
    std::vector<std::size_t> EndsOfLast(std::size_t s, const Stretch& stretch) const;
    std::vector<std::size_t> EndsBeforeCore(std::size_t s, const Stretch& stretch) const;
    std::vector<std::size_t> EndsBetweenBlanks(std::size_t j, std::size_t s, const Stretch& stretch) const;
    std::size_t PaddedEnd(std::size_t j, std::size_t s, const Stretch& stretch) const;
    std::size_t ChainEnd(std::size_t j, std::size_t s) const;
    void OwnEnds(const Place& place, std::size_t s, std::vector<std::size_t>& ends) const;
    void EndsBeforeNext(const Place& next, std::size_t s, std::vector<std::size_t>& ends) const;
    void ProposeAt(std::size_t j, std::size_t s, std::size_t x, const Stretch& stretch);
    void Descend(std::size_t j, std::size_t nextStart, const Choice& choice);
    bool Hinted(const Place& place) const;
    // A place to the left goes on below the line.
    bool Wrapping() const;

    const LineReading& m_reading;
    const WalkContext& m_context;
    std::size_t m_current = 0;  // the place whose ends are looked for
    std::size_t m_endsTaken = 0;
    std::vector<Choice> m_choices;
    std::vector<std::vector<Choice>> m_combos;
};

}  // namespace recognition
