#pragma once
// The parameter list of a declaration in a code text, and the arguments it
// names (ArgumentParser.h tells the rules).
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "declarations/CCodeText.h"

class CCodeItems;

class CParameterListReader {
public:
    using Range = std::pair<std::size_t, std::size_t>;  // [begin, end) in the code

    // The code must outlive the reader.
    explicit CParameterListReader(const CCodeText& code) : m_code(code) {}

    // The inside of the parameter list of the declaration in within, which
    // must not cut a group or a literal; none when it has no list.
    std::optional<Range> Find(const Range& within) const;

    // The arguments of the list found in within, in order. The declarations
    // of an old-style definition stand in within after the list.
    std::vector<std::string> Arguments(const Range& list, const Range& within) const;

    // Where the declarations of an old-style definition end in within: after
    // the ";" of the last one that follows the list, when the list is one of
    // names only and a declaration after it declares one of them (int
    // main(argc, argv) int argc; char **argv;). None otherwise.
    std::optional<std::size_t> OldStyleEnd(const Range& list, const Range& within) const;

private:
    enum class Verdict { Take, PassOver, LookInside };
    struct OldStyleParameter {
        std::string name;
        std::string argument;  // as its declaration gives it
    };

    Verdict Judge(const CCodeItems& items, std::size_t group) const;
    std::vector<std::string> NamesOnly(const Range& list) const;
    std::string DeclaratorName(const CCodeItems& items, std::size_t begin, std::size_t end) const;
    std::vector<OldStyleParameter> OldStyleDeclarations(const Range& list, const Range& within,
                                                        std::size_t& end) const;

    const CCodeText& m_code;
};
