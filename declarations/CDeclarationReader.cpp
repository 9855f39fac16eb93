/*
 * Answers questions about a declaration by handing each one either to the chosen language's own
 * reader or, for C and C++, to the arglist functions and CDeclarationLines. The choice is made
 * once, in the constructor, and kept in m_reader; a null there means C, so each question first
 * asks whether a reader is set. TextFrom alone has no such branch, as it builds on LinesAt, which
 * has already chosen.
 */
#include "declarations/CDeclarationReader.h"

#include <algorithm>

#include "declarations/ArgumentParser.h"
#include "declarations/CCSharpReader.h"
#include "declarations/CDeclarationLines.h"
#include "declarations/CGoReader.h"
#include "declarations/CJavaReader.h"
#include "declarations/CKotlinReader.h"
#include "declarations/CPythonReader.h"
#include "declarations/CRustReader.h"
#include "declarations/CScriptReader.h"
#include "declarations/CRubyReader.h"
#include "declarations/CLuaReader.h"
#include "declarations/CShellReader.h"
#include "declarations/CRReader.h"
#include "declarations/CLispReader.h"
#include "declarations/CPerlReader.h"
#include "declarations/CSqlReader.h"
#include "declarations/CSourceStretch.h"
#include "declarations/CSwiftReader.h"
#include "text/TextOps.h"

namespace {

// One reader of each language for the whole program: they hold nothing that changes.
const CLanguageReader* ReaderFor(DeclarationSyntax syntax) {
    // The first call builds all the readers, whichever syntax it asks for, and they live until the
    // program ends. The pointers handed out therefore need no owner, and a CDeclarationReader can
    // be copied freely.
    static const CPythonReader python;
    static const CJavaReader java;
    static const CCSharpReader csharp;
    static const CScriptReader script;
    static const CGoReader go;
    static const CRustReader rust;
    static const CKotlinReader kotlin;
    static const CSwiftReader swift;
    static const CRubyReader ruby;
    static const CLuaReader lua;
    static const CShellReader shell;
    static const CRReader r;
    static const CLispReader lisp;
    static const CPerlReader perl;
    static const CSqlReader sql;
    switch (syntax) {
        // Null is an answer here, not a failure: it sends the methods below to the C and C++
        // functions.
        case DeclarationSyntax::C: return nullptr;
        case DeclarationSyntax::Python: return &python;
        case DeclarationSyntax::Java: return &java;
        case DeclarationSyntax::CSharp: return &csharp;
        case DeclarationSyntax::JavaScript: return &script;
        case DeclarationSyntax::Go: return &go;
        case DeclarationSyntax::Rust: return &rust;
        case DeclarationSyntax::Kotlin: return &kotlin;
        case DeclarationSyntax::Swift: return &swift;
        case DeclarationSyntax::Ruby: return &ruby;
        case DeclarationSyntax::Lua: return &lua;
        case DeclarationSyntax::Shell: return &shell;
        case DeclarationSyntax::R: return &r;
        case DeclarationSyntax::Lisp: return &lisp;
        case DeclarationSyntax::Perl: return &perl;
        case DeclarationSyntax::Sql: return &sql;
    }
    // Reached only by a value that no case names, which is then read as C.
    return nullptr;
}

}  // namespace

CDeclarationReader::CDeclarationReader(DeclarationSyntax syntax)
    : m_syntax(syntax), m_reader(ReaderFor(syntax)) {}

std::vector<DeclaredParameter> CDeclarationReader::Parameters(const std::string& declaration) const {
    if (m_reader) return m_reader->Parameters(declaration);
    std::vector<DeclaredParameter> parameters;
    for (std::string& argument : arglist::ParseArguments(declaration)) {
        DeclaredParameter parameter;
        // The name has to be read before the next line moves the argument's text away. The type
        // and default value are not filled in for C.
        parameter.name = arglist::IdentifierOf(argument);
        parameter.argument = std::move(argument);
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::vector<std::string> CDeclarationReader::Arguments(const std::string& declaration) const {
    if (!m_reader) return arglist::ParseArguments(declaration);
    std::vector<std::string> arguments;
    for (DeclaredParameter& parameter : m_reader->Parameters(declaration))
        arguments.push_back(std::move(parameter.argument));
    return arguments;
}

bool CDeclarationReader::HasParameterList(const std::string& declaration) const {
    return m_reader ? m_reader->HasParameterList(declaration) : arglist::HasParameterList(declaration);
}

LineSpan CDeclarationReader::LinesAt(const std::string& text, int line) const {
    return m_reader ? m_reader->LinesAt(text, line) : CDeclarationLines::Find(text, line);
}

std::string CDeclarationReader::TextFrom(const std::string& text, std::size_t begin) const {
    if (begin >= text.size()) return std::string();
    const int line = static_cast<int>(text::LineNumberAt(text, begin));
    const LineSpan lines = LinesAt(text, line);
    std::size_t end = begin;
    // The maximum makes the loop run at least once, so that the line at begin is always returned.
    for (int at = line; at <= std::max(lines.last, line); ++at) end = CSourceStretch::EndOfLine(text, end);
    return text.substr(begin, end - begin);
}
