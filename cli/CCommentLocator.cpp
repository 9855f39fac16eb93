/*
 * Finds the comment that belongs to given lines of a text, or refuses with an error when the place
 * is ambiguous. Locate calls Find with the caller's measure and, if nothing turns up, once more
 * counting bytes. Verdicts other than none or found become failures worded by Refusal, with
 * LinesOf naming the lines.
 */
#include "cli/CCommentLocator.h"

#include "cli/CCliError.h"
#include "comments/CCommentRecogniser.h"
#include "text/TextOps.h"

CCommentLocator::CCommentLocator(const CCommentFinder& finder, CCommentRecogniser& recogniser)
    : m_finder(finder), m_recogniser(recogniser) {}

bool CCommentLocator::Locate(const Lines& lines, layout::Measure& measure, FoundComment& found,
                             bool& above) const {
    CommentVerdict verdict = Find(lines, measure, above);
    // Only an empty result is tried again; an overlap or an inside verdict is refused at once. The
    // caller's measure changes to Bytes only if the second try gives a verdict.
    if (verdict.kind == CommentVerdict::Kind::None && measure != layout::Measure::Bytes) {
        verdict = Find(lines, layout::Measure::Bytes, above);
        if (verdict.kind != CommentVerdict::Kind::None) measure = layout::Measure::Bytes;
    }
    if (verdict.kind == CommentVerdict::Kind::None) return false;
    if (verdict.kind != CommentVerdict::Kind::Found) throw CCliError::Failure(Refusal(verdict, lines));
    found = verdict.comment;
    // Every byte outside the lines given stays as it is.
    if (!above && !lines.mayPassEnd && found.End() > lines.end) {
        throw CCliError::Failure("the " + found.source.Describe() + " at line " +
                                 std::to_string(text::LineNumberAt(lines.text, found.start)) + " of " +
                                 lines.where + " goes on to line " +
                                 std::to_string(text::LineNumberAt(lines.text, found.End() - 1)) +
                                 ", past the lines given; nothing was changed");
    }
    return true;
}

CommentVerdict CCommentLocator::Find(const Lines& lines, layout::Measure measure, bool& above) const {
    m_recogniser.SetMeasure(measure);
    const std::unique_ptr<CCommentReadings> readings = m_finder.ReadingsAround(lines.text, lines.begin);
    above = false;
    if (lines.lookAbove) {
        const CommentVerdict verdict = readings->Above();
        above = verdict.kind == CommentVerdict::Kind::Found;
        // A refusal from above also wins over At, but leaves above false.
        if (verdict.kind != CommentVerdict::Kind::None) return verdict;
    }
    return readings->At();
}

std::string CCommentLocator::LinesOf(const FoundComment& found, const std::string& text) {
    const std::size_t first = text::LineNumberAt(text, found.start);
    const std::size_t last =
        text::LineNumberAt(text, found.End() > found.start ? found.End() - 1 : found.start);
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

std::string CCommentLocator::Refusal(const CommentVerdict& verdict, const Lines& lines) const {
    // Here only rival, the enclosing comment, is used. Every other kind gets the overlap message
    // below, so a new kind needs a branch of its own.
    if (verdict.kind == CommentVerdict::Kind::Inside) {
        return "line " + std::to_string(text::LineNumberAt(lines.text, lines.begin)) + " of " + lines.where +
               " is inside the " + verdict.rival.source.Describe() + " of " +
               LinesOf(verdict.rival, lines.text) + "; nothing was changed";
    }
    return "the lines of " + lines.where + " read as two comments that overlap, the " +
           verdict.comment.source.Describe() + " of " + LinesOf(verdict.comment, lines.text) + " and the " +
           verdict.rival.source.Describe() + " of " + LinesOf(verdict.rival, lines.text) +
           ", so neither is taken; nothing was changed";
}
