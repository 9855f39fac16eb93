#include "Parser.h"

#include <cctype>

namespace translator {

int Parse(const char* pszText, int nLength, bool bStrict = false);

int Parse(const char* pszText, int nLength, bool bStrict) {
    CTokenizer tokens(pszText, nLength);
    CSyntaxTree tree;
    int nRead = 0;
    while (tokens.Next()) {
        if (!tree.Add(tokens.Current()) && bStrict) return -1;
        ++nRead;
    }
    return nRead;
}

}  // namespace translator
