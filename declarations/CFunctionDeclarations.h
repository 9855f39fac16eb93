#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "declarations/CCodeText.h"

class CCodeItems;

// A function that a source text declares or defines: the lines of its
// declaration (CDeclarationLines::Find gives them) and its name.
struct FunctionDeclaration {
    int first = 0;
    int last = 0;
    std::string name;
};

// The functions declared or defined at namespace or class scope: at the top
// level and in the braces of a namespace, an extern "C", a class, a struct or
// a union, but not in a function's body, an enum or an initialiser. A
// statement counts when it ends with its ";" or its body, has a parameter
// list and a name in front of it, and is not a typedef, a using, a friend, a
// static_assert, a variable's initialiser (a "=" in front of the list, a
// literal as an argument) or a deleted or defaulted function. A name with no
// type in front of it counts only for a constructor, a destructor or an
// operator, so that a macro call such as DECLARE_MESSAGE_MAP() is none.
class CFunctionDeclarations {
public:
    static std::vector<FunctionDeclaration> Of(const std::string& text);

private:
    explicit CFunctionDeclarations(const std::string& text);

    void ReadLevel(std::size_t begin, std::size_t end, const std::string& className, int depth);
    // Where the braces after a statement lead: a namespace's or a class's
    // (its name then set), or neither.
    bool OpensScope(const CCodeItems& items, std::size_t begin, std::size_t end,
                    std::string& className) const;
    void Consider(const CCodeItems& items, std::size_t begin, std::size_t end, const std::string& className);
    bool IsCall(const CCodeItems& items, std::size_t open) const;
    int LineOf(std::size_t codePos) const;

    const std::string& m_text;
    CCodeText m_code;
    std::vector<std::size_t> m_lineStarts;  // of each line after the first
    std::vector<FunctionDeclaration> m_found;
};
