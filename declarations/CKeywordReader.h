#pragma once
// What Kotlin and Swift share: a function is a keyword (fun, func), what it
// names (a receiver type and type parameters around the name) and its
// parameter list, then its return type and clauses up to the body, a "=" or
// the line's end; some keywords take the list right after them (init,
// subscript, constructor). Annotations on the lines right above belong to
// it. A parameter is a name, its type after ":" and a default after "=",
// with annotations and modifiers in front; Swift's argument label stands
// before the name, and the argument is the name.
#include "declarations/CLanguageReader.h"

class CKeywordReader : public CLanguageReader {
protected:
    struct Words {
        const char* const* named;          // keywords before a function's name: fun, func
        const char* const* unnamed;        // keywords right before the list: init, constructor
        const char* const* continuations;  // words that go on with a declaration on the next line
        bool equalsBody;                   // "=" after the list begins the body (Kotlin)
    };

    CKeywordReader(const CodeRules& rules, const Words& words) : CLanguageReader(rules), m_words(words) {}

    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;

private:
    // The "(" of the list of the declaration whose keyword is at keyword; none where it has none.
    std::optional<std::size_t> ListAfter(const CCodeItems& items, std::size_t keyword, bool named) const;
    // Where each item's scan to the end of a declaration stops (NextStops).
    std::vector<std::size_t> TailStops(const CCodeItems& items) const;
    // Past the annotations (@Name, @a.b:Name, each with its arguments) that begin at i.
    static std::size_t AfterAnnotations(const CCodeItems& items, std::size_t i, std::size_t end);

    Words m_words;
};
