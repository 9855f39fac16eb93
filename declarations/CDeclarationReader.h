#pragma once
// The reading of declarations for one language: its parameters, for the
// argument lines of a function comment, and the lines of the declaration at
// a line of a document, for --declaration. C and C++ are read as
// ArgumentParser.h and CDeclarationLines.h tell; the other languages by
// readers of their own (CPythonReader, CJavaReader, CCSharpReader,
// CScriptReader, CGoReader, CRustReader, CKotlinReader, CSwiftReader and
// the others beside them).
#include <cstddef>
#include <string>
#include <vector>

#include "declarations/DeclarationSyntax.h"
#include "declarations/DeclaredParameter.h"
#include "declarations/LineSpan.h"

class CLanguageReader;

class CDeclarationReader {
public:
    explicit CDeclarationReader(DeclarationSyntax syntax = DeclarationSyntax::C);

    DeclarationSyntax Syntax() const { return m_syntax; }

    // The named parameters of the declaration, in order.
    std::vector<DeclaredParameter> Parameters(const std::string& declaration) const;
    // Their arguments, the texts of their lines (DeclaredParameter::argument).
    std::vector<std::string> Arguments(const std::string& declaration) const;
    // Whether the declaration has a parameter list; without one it has no arguments.
    bool HasParameterList(const std::string& declaration) const;

    // For 1 <= line <= the text's number of lines: the first and last line of
    // the declaration at that line, or the line alone.
    LineSpan LinesAt(const std::string& text, int line) const;
    // The declaration on the line that starts at begin, as a comment ending
    // there describes it: the text from begin to the end of the declaration's
    // last line (of that line alone where it is none); empty at the end.
    std::string TextFrom(const std::string& text, std::size_t begin) const;

private:
    DeclarationSyntax m_syntax;
    const CLanguageReader* m_reader;  // none for C and C++
};
