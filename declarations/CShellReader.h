#pragma once
// The shell's declarations: NAME() { ... }, function NAME { ... } and
// function NAME() { ... }. A shell function takes no named parameters (its
// arguments are $1, $2 ...), so its comment has no argument lines, as for a
// C function declared without parameters.
#include "declarations/CLanguageReader.h"

class CShellReader : public CLanguageReader {
public:
    CShellReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
};
