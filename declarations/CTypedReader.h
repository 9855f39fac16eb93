#pragma once
// What Java and C# share: a method is a name with its return type in front
// and its parameter list after it, then what may follow the list (throws,
// where, a constructor's initialiser) and its body, ";" or "=>"; a
// constructor has only modifiers and annotations in front and a body after.
// A declaration begins after the ";" or the braces before it, so that its
// annotations and attributes on the lines above belong to it. A parameter is
// a type and a name, after its modifiers and annotations; its argument is the
// name.
#include <string>

#include "declarations/CLanguageReader.h"

class CTypedReader : public CLanguageReader {
protected:
    struct Words {
        const char* const* keywords;   // words that take a "(" but name no method: if, for, return...
        const char* const* modifiers;  // of a declaration: public, static...
        const char* const* parameterModifiers;  // of a parameter: final, ref, params...
        bool attributes;                        // C#'s [Attribute] in front of a parameter
    };

    CTypedReader(const CodeRules& rules, const Words& words) : CLanguageReader(rules), m_words(words) {}

    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;

private:
    enum class Front { Type, Modifiers, Neither };
    // The first item of the name before the "(" at open; open where none stands there.
    std::size_t NameStart(const CCodeItems& items, std::size_t statement, std::size_t open) const;
    Front FrontOf(const CCodeItems& items, std::size_t statement, std::size_t name) const;
    // Where each item's scan to the end of a declaration stops (NextStops): at
    // the body, ";" or "=>", at an item that no declaration has after its
    // list, and at the word default.
    struct TailStops {
        std::vector<std::size_t> ends, misfits, defaults;
    };
    static TailStops TailStopsOf(const CCodeItems& items);
    // The end of the declaration whose list closes before after; none where what follows is no declaration's.
    std::optional<std::size_t> EndAfter(const CCodeItems& items, std::size_t after, bool needsBody,
                                        const TailStops& stops) const;
    std::size_t AfterAnnotation(const CCodeItems& items, std::size_t at, std::size_t end) const;

    Words m_words;
};
