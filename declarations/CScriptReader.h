#pragma once
// JavaScript's and TypeScript's declarations: function (named, or assigned
// to a name), arrow functions assigned to a name or a property
// (const f = async (a) => ..., f: x => ...), and methods of classes, object
// literals and interfaces (a name, its list, then a body, or in TypeScript a
// return type), with the decorators on the lines above. A parameter's
// argument is its name (with the dots of ...rest) or, destructured, its
// pattern as written ({ a, b }); its decorators and TypeScript's
// accessibility modifiers are left out, the type after ":" (after an
// optional "?") is its type, the text after "=" its default, and
// TypeScript's this parameter names nothing. A pattern is written with its
// names and without their defaults or a trailing comma:
// ({ a = 1, b: { c } = {}, }) gives { a, b: { c } }.
#include "declarations/CLanguageReader.h"

class CScriptReader : public CLanguageReader {
public:
    CScriptReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;

private:
    // After a parameter list: where the return type ends, and what ends it.
    struct Tail {
        std::size_t end;  // past the declaration's last item
        bool body = false, arrow = false, semicolon = false, returnType = false, levelEnd = false;
    };
    // stops: NextStops of what ends a return type, made at the first call.
    static Tail TailAfter(const CCodeItems& items, std::size_t after, std::vector<std::size_t>& stops);
    // The name a function is assigned to, before the "=" or ":" in front of
    // the item at at ("async" passed over); none where it is not assigned.
    static std::optional<std::size_t> AssignedName(const CCodeItems& items, std::size_t at);
    static std::size_t Decorated(const CCodeItems& items, const std::vector<std::size_t>& starts,
                                 std::size_t at);
    bool IsMethod(const CCodeItems& items, std::size_t open, const Tail& tail, std::size_t& name) const;
    static std::string PatternText(const CCodeItems& list, std::size_t group);
};
