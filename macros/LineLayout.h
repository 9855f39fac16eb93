#pragma once
// The line layout of comment boxes: how a value takes the place of a name so
// that the box's right border keeps its column. Lengths and columns count
// bytes from 0; a line keeps its line feed (and any carriage return before it).
//
// "Padded": the value is filled with spaces up to the name's length, or a
// longer value uses up the spaces behind the name, so that the rest of the
// line keeps its columns.
// "In lines": the value is laid into the lines that hold the name, padded
// where it fits and otherwise cut at the line's wrap width onto continuation
// lines below it, which keep the first three characters and the right margin
// of their line. ReplaceInLines is one run of that line pass; LayIntoLines
// runs it until nothing wraps any more.
//
// Every operation that builds text takes a Context: no text it builds may pass
// the context's size limit (CExpansionTooLarge ends the expansion).
//
// The whole-text operations come in two forms: one returns the new text, the
// other writes it into out, whose buffer the caller may keep from one call to
// the next.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

// The last five characters of a line (its border and line end) are its right
// margin and are never written.
constexpr int kRightMargin = 5;
// A continuation line keeps the first three characters of its line.
constexpr int kKeptPrefix = 3;
// At most this many runs of the line pass for one value: pieces next to the
// kept margins may form the name anew. Within a run the continuation lines
// just put in are looked at as well, down to as many generations less one.
constexpr int kMaxLinePassRuns = 11;
// A labelled value gets at least this many columns for its pieces, where the
// line has them (LayLabelledIntoLineGroups), starting this far in from its label.
constexpr int kReadableWidth = 12;
constexpr int kBelowLabelIndent = 4;

// How lengths and columns are counted. Bytes is the add-in's way (its texts
// are in the ANSI code page); DisplayColumns counts what a reader sees of
// UTF-8 text (text/DisplayWidth.h), for a front end whose texts are all valid
// UTF-8: padding fills columns, and a wrap never splits a character. For
// ASCII text both count the same.
enum class Measure { Bytes, DisplayColumns };

// What the layout steps share besides their texts.
struct Context {
    std::size_t sizeLimit = std::numeric_limits<std::size_t>::max();
    Measure measure = Measure::Bytes;
    // The line end put between a line that has none (a text's last) and the
    // continuation lines that a wrapped value gives it; null: that of the
    // first line laid that has one (LineEndOf).
    const char* lineEnd = nullptr;
};

// The text's first line end, "\r\n" or "\n"; "\r\n" when it has none, the
// line end of the add-in's documents (tavelin gives a comment the line ends
// of its document).
const char* LineEndOf(std::string_view text);

// Whether the text's bytes and columns may differ under the context.
bool CountsApart(std::string_view text, const Context& context);

// Cut after every line feed; what follows the last line feed, possibly
// nothing, is the last line. Joined in order, the lines give the text back.
std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines, const Context& context = Context());

// Every occurrence of the name, scanning on after each value put in, becomes
// the value, padded.
std::string ReplacePadded(const std::string& text, const std::string& name, const std::string& value,
                          const Context& context = Context());
void ReplacePadded(const std::string& text, const std::string& name, const std::string& value,
                   std::string& out, const Context& context = Context());

// Every occurrence of the name, scanning on after each value put in, becomes
// the value as it is.
void ReplacePlain(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out, const Context& context = Context());

// Writes the piece into the line from the column on, as far as the right
// margin; the line keeps its length.
void OverlayAt(std::string& line, const std::string& piece, std::ptrdiff_t column);

// One run of the line pass over the list: every line that holds the name gets
// the value, and a value that does not fit goes on continuation lines, each
// piece (width - separatorLength) characters of the value. The continuation
// lines are looked at too, as lines of the list, unless the value holds the
// name itself (then each would hold it again). Tells whether it wrapped a line.
bool ReplaceInLines(const std::string& name, std::vector<std::string>& lines, const std::string& value,
                    int separatorLength, const Context& context = Context());

// The line pass for one value on groups of lines that each began as one line
// of a text: run over all groups again while any of them wrapped. Lines that
// do not hold the name come through every run unchanged and need not be given.
// From firstRun on, for groups whose runs before it were made elsewhere (and
// wrapped).
void LayIntoLineGroups(const std::string& name, const std::string& value,
                       std::vector<std::vector<std::string>>& groups, const Context& context = Context(),
                       int firstRun = 1);

// The same for the lines that one line of a text has become, alone. False when
// the result could depend on the other lines: these stopped wrapping but still
// hold the name, so a further run that another line's wrap calls for would lay
// the value in here again.
bool LayIntoLineGroup(const std::string& name, const std::string& value, std::vector<std::string>& lines,
                      const Context& context = Context());

// Straight into an output, for a name that stands at [begin, end) of a text
// whose line ends at lineEnd:
// The number of spaces at the position, up to most and to the end.
std::size_t SpacesAt(std::string_view text, std::size_t at, std::size_t end, std::size_t most);
// The value padded in place of the name; returns where the text goes on.
std::size_t AppendPadded(std::string& out, std::string_view text, std::size_t begin, std::size_t end,
                         std::string_view value, std::size_t lineEnd);
// The line [lineBegin, lineEnd), whose one occurrence of the name stands at
// [begin, end), with the value laid in as ReplaceInLines lays it, without
// building a list of lines. Only for a line where the run ends there: no
// continuation line and no replaced line can hold the name again. line is a
// buffer for the laid line.
void AppendLaidIntoLine(std::string& out, std::string_view text, std::size_t lineBegin, std::size_t lineEnd,
                        std::size_t begin, std::size_t end, std::string_view value, std::string& line,
                        const Context& context);

// Every occurrence of the name in the line becomes the value, as by
// ReplacePadded, except that the spaces after it count only up to the right
// margin, and that a longer value whose spaces run up to the margin but are
// too few takes them all and pushes the margin on by what they do not give.
std::string ReplaceUpToMargin(const std::string& line, const std::string& name, const std::string& value,
                              const Context& context = Context());

// A labelled value in place of the name: the label, then the value laid into
// the line from the column after the label, as by the line pass, so that a
// long value wraps under its own column and the right border keeps its
// column. Where the label leaves fewer than kReadableWidth columns, the
// value is wider than that and the line is blank from the name to its
// margin, the value starts on a continuation line instead,
// kBelowLabelIndent columns further in than the label where that leaves
// kReadableWidth, else under the label. Only where the label alone reaches
// the right margin does the line grow: the label and the value then take the
// place of the name and of the blanks after it up to the margin.
void LayLabelledIntoLineGroups(const std::string& name, const std::string& label, const std::string& value,
                               std::vector<std::vector<std::string>>& groups,
                               const Context& context = Context());

// The text with the value laid into the lines that hold the name.
std::string LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                         const Context& context = Context());
void LayIntoLines(const std::string& text, const std::string& name, const std::string& value,
                  std::string& out, const Context& context = Context());
// The same with the lines that hold the name laid by layGroups.
using GroupLayout = std::function<void(std::vector<std::vector<std::string>>& groups)>;
void LayIntoLines(const std::string& text, const std::string& name, const GroupLayout& layGroups,
                  std::string& out, const Context& context = Context());

}  // namespace layout
