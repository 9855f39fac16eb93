#pragma once
// Perl's declarations: sub NAME { (no parameters to name), sub NAME ($a,
// $b = 1, @rest) { with a signature, and attributes before it (:lvalue,
// :prototype($$)). A parameter keeps its sigil on its line ($a, @rest,
// %opts); a prototype ($$;$) and a sigil alone name nothing.
#include "declarations/CLanguageReader.h"

class CPerlReader : public CLanguageReader {
public:
    CPerlReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
