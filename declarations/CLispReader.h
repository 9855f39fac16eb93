#pragma once
// Lisp's declarations (Emacs Lisp, Common Lisp): (defun NAME (a &optional b
// &rest r), and defmacro, defsubst, defmethod, defgeneric and their cl-
// forms. The lambda list is cut at its blanks: a symbol is a parameter, a
// list (b 1) one with a default, a specialised one ((a integer) b) one with
// a type; the lambda-list words (&optional, &key, &rest ...) are none, and
// what follows &aux are locals. Scheme's (define (NAME a b) too.
#include "declarations/CLanguageReader.h"

class CLispReader : public CLanguageReader {
public:
    CLispReader();

protected:
    void HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const override;
    std::vector<DeclaredParameter> ParametersOf(const CCodeItems& list,
                                                const std::vector<Range>& pieces) const override;

private:
    // The symbol that begins at i (after a blank, a bracket or the level's start), else empty.
    static std::string SymbolAt(const CCodeItems& items, std::size_t i);
    static void SchemeHeadAt(const CCodeItems& items, std::size_t i, std::vector<Head>& heads);
};
