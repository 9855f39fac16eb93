#pragma once
// SQL's declarations: CREATE [OR REPLACE] FUNCTION NAME(...) and PROCEDURE,
// in any letter case, with the rest of the line (RETURNS ..., AS $$). A
// parameter is [IN | OUT | INOUT | VARIADIC] NAME TYPE [DEFAULT x | = x],
// or MySQL's IN NAME TYPE, or T-SQL's @NAME TYPE = x; a type alone
// (integer, double precision) names nothing.
#include "declarations/CLanguageReader.h"

class CSqlReader : public CLanguageReader {
public:
    CSqlReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::optional<DeclaredParameter> ParameterOf(const CCodeItems& list, std::size_t begin, std::size_t end,
                                                 bool first) const override;
};
