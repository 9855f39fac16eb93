#pragma once
// Lua's declarations: function NAME(...), local function NAME(...),
// function t.NAME(...), function t:NAME(...), and a function assigned to a
// name (local f = function(...), M.f = function(...)). A parameter is a
// name; "..." gets a line of its own, as documentation tools list it.
#include "declarations/CLanguageReader.h"

class CLuaReader : public CLanguageReader {
public:
    CLuaReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
