#pragma once
// Python's declarations: def and async def, with the decorators on the lines
// above and a signature over any number of lines, up to the ":" of its
// header. A parameter's argument is its name, with the stars of *args and
// **kwargs; the annotation after ":" is its type, the text after "=" its
// default. "/" and a lone "*" name nothing, and neither does self or cls in
// front.
#include "declarations/CLanguageReader.h"

class CPythonReader : public CLanguageReader {
public:
    CPythonReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    // The commas of a lambda's parameters in a default (key=lambda a, b: a) cut no piece.
    std::vector<DeclaredParameter> ParametersOf(const CCodeItems& list,
                                                const std::vector<Range>& pieces) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
