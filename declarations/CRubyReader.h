#pragma once
// Ruby's declarations: def NAME(...), def self.NAME(...), def NAME a, b
// (parameters without parentheses, to the line's end) and def NAME (none).
// A name may end in "?", "!" or "=", or be an operator. *rest, **opts and
// &blk keep their sigils on their lines, a keyword parameter (key:, key: 1)
// shows its name; "*", "**", "&" and "..." alone name nothing.
#include "declarations/CLanguageReader.h"

class CRubyReader : public CLanguageReader {
public:
    CRubyReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
