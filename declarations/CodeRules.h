#pragma once
// The lexical rules that CCodeText reads a language's source by: what makes
// a comment, a literal and a bracket. The defaults are those of C and C++.
#include "declarations/DeclarationSyntax.h"

struct CodeRules {
    bool preprocessorLines = true;     // a line whose first non-blank is "#" is left out (C, C#)
    bool slashComments = true;         // "//" to the line end and "/* ... */"
    bool nestedBlockComments = false;  // "/*" inside "/* ... */" opens another (Rust)
    bool hashComments = false;         // "#" to the line end (Python)
    bool dashComments = false;         // "--" to the line end, and "--[[ ... ]]" (SQL, Lua)
    bool semicolonComments = false;    // ";" to the line end (Lisp)
    bool quoteStrings = true;          // "'" opens a literal (not in Lisp, where it quotes)
    bool lineContinuations = false;    // a backslash before a line end joins the lines: one blank (Python)
    bool charLiterals = true;          // "'" opens a character literal, not one after a digit (1'000)
    bool lifetimes = false;            // "'a" is a plain "'" and a name unless a "'" closes it (Rust)
    bool tripleQuotes = false;         // """ ... """ (and ''' ... ''' where "'" opens a string) over lines
    bool backquoteStrings = false;     // ` ... ` over lines (JavaScript's templates, Go's raw strings)
    bool backquoteEscapes = false;     // a backslash escapes inside ` ... ` (JavaScript)
    bool verbatimStrings = false;      // @"..." over lines, "" for a quote, no escapes (C#)
    bool rawStrings = false;           // r"...", r#"..."# over lines (Rust)
    bool multiLineStrings = false;     // "..." goes on over line ends (Rust)
    bool angleBrackets = true;         // "<" after a name opens a type's argument list
    bool fatArrows = false;            // the ">" of "=>" closes no argument list (JavaScript, C#)
    bool dollarInNames = false;        // "$" belongs to a name (JavaScript, Java)

    static CodeRules For(DeclarationSyntax syntax);
};
