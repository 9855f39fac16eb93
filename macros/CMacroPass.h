#pragma once
// The built-in and the user macro passes in one scan of the text.
//
// The rules put each macro into the whole text in list order, each on the
// output of the ones before it. One scan finds every name at once and treats
// the text line by line (no name holds a line feed, so a replacement changes
// only its own line and the lines it adds below it):
// - A line whose macros cannot touch each other gets every value put in as
//   it is found, straight into the output. That needs "$...$" names, values
//   without "$" or line feed, occurrences that share no byte, no other "$"
//   on both sides of an occurrence within a name's length (only then could a
//   value and the text around it form a name), a value that uses up the
//   spaces behind its name not running into another name, and a value laid
//   into lines alone on a line whose kept first three and last five bytes
//   hold no "$" (so that no continuation line can hold a name).
// - Any other line is put through the macros that it holds in list order, as
//   the rules do, looking again for names after each macro that changed it.
// The whole-text passes remain for what a line cannot show: a name that holds
// a line feed, or the line pass of a value run again because another line
// wrapped while this one still holds the name.
#include <string>
#include <string_view>
#include <vector>

#include "macros/CNameSearch.h"
#include "macros/LineLayout.h"

class CMacroNames;

// How a macro's value takes the place of its name.
enum class MacroKind {
    Padded,   // filled with spaces to the name's length, or using up the spaces behind it
    Plain,    // as it is
    InLines,  // laid into the lines that hold the name, wrapped where it does not fit
};

struct MacroDefinition {
    std::string_view name;
    std::string_view value;
    MacroKind kind;
};

class CMacroPass {
public:
    // names is built from exactly the definitions' names, in their order.
    // All four must outlive the pass. No text it builds passes the context's
    // size limit (CExpansionTooLarge). The pass writes into out, whose buffer
    // a caller may keep from one expansion to the next.
    CMacroPass(const std::vector<MacroDefinition>& macros, const CMacroNames& names,
               const layout::Context& context, std::string& out);

    // The text with every macro put in, as in list order over the whole text, into out.
    void Run(const std::string& text);

private:
    bool IsSimple(const std::string& text, std::size_t lineBegin, std::size_t lineEnd) const;
    void PutInPlace(const std::string& text, std::size_t lineBegin, std::size_t lineEnd);
    void LayInPlace(const std::string& text, std::size_t lineBegin, std::size_t lineEnd);
    static std::size_t AppendPadded(std::string& out, const std::string& text,
                                    const CNameSearch::Match& match, std::string_view value,
                                    std::size_t lineEnd);
    bool PutInOrder(const std::string& text, std::size_t lineBegin, std::size_t lineEnd);
    bool Apply(int index, std::string& group, bool& settled);
    bool BringsOnlyItsOwnNames(const MacroDefinition& macro) const;
    std::string RunOverWholeText(std::string text) const;

    const std::vector<MacroDefinition>& m_macros;
    const CMacroNames& m_names;
    const layout::Context& m_context;
    std::string& m_out;
    std::vector<bool> m_clean;  // the value holds no "$" and no line feed
    std::string m_group;
    std::string m_scratch;
    std::vector<CNameSearch::Match> m_lineMatches;
    bool m_lineOverlapped = false;
    std::vector<int> m_pending;  // a heap, smallest first
    std::vector<bool> m_isPending;
};
