#pragma once
// Rust's declarations: fn NAME<...>(...) -> R where ..., with the
// attributes and qualifiers in front (#[...], pub(crate), const, async,
// unsafe, extern "C"), at the top level and in impl, trait and extern blocks.
// A parameter is a pattern and its type after ":": the argument is the
// pattern's name (mut and ref left out), or the pattern as written for one
// that takes a value apart ((x, y), Point { x, y }). self in any of its forms
// (&self, &'a mut self, self: Box<Self>) and "_" name nothing.
#include "declarations/CLanguageReader.h"

class CRustReader : public CLanguageReader {
public:
    CRustReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;

private:
    static bool IsSelf(const CCodeItems& list, std::size_t begin, std::size_t end);
    static std::size_t StatementStart(const CCodeItems& items, std::size_t i);
};
