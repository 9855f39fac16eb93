#pragma once
// R's declarations: a function assigned to a name, NAME <- function(...),
// NAME = function(...), NAME <<- function(...), and R 4.1's \(...). A
// parameter is a name (which may hold dots: na.rm) with its default after
// "="; "..." gets a line of its own, as roxygen documents it.
#include "declarations/CLanguageReader.h"

class CRReader : public CLanguageReader {
public:
    CRReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
