#pragma once
// Go's declarations: func NAME(...) and func (receiver) NAME(...), with type
// parameters in brackets, and the methods of an interface type (NAME(...) on
// a line of its own). A list names all its parameters or none: in
// (a, b int, c ...string) a and b share the type int; in (int, string)
// nothing is named. The receiver and the results are no parameters, and "_"
// names none.
#include "declarations/CLanguageReader.h"

class CGoReader : public CLanguageReader {
public:
    CGoReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::vector<DeclaredParameter> ParametersOf(const CCodeItems& list,
                                                const std::vector<Range>& pieces) const override;

private:
    void InterfaceMethods(const CCodeText& code, std::size_t begin, std::size_t end,
                          std::vector<Head>& heads) const;
    // The head whose name begins at name, where "(" follows it (after type
    // parameters); stops (ResultStops) tell where the results end.
    bool HeadAt(const CCodeItems& items, std::size_t begin, std::size_t name, std::vector<std::size_t>& stops,
                std::vector<Head>& heads) const;
    static std::vector<std::size_t> ResultStops(const CCodeItems& items);
};
