/*
 * Builds the lexical rules for one language by starting from the C and C++ defaults and changing
 * the fields that differ. A field that a case does not mention keeps its default, so a new rule
 * has to default to what C needs and be set where a language needs otherwise. Languages with the
 * same rules share a case.
 */
#include "declarations/CodeRules.h"

CodeRules CodeRules::For(DeclarationSyntax syntax) {
    CodeRules rules;
    switch (syntax) {
        // C takes the defaults as they are; as the switch has no default label, a syntax added
        // without a case would get them too.
        case DeclarationSyntax::C: break;
        case DeclarationSyntax::Python:
            rules.preprocessorLines = false;
            rules.slashComments = false;
            rules.hashComments = true;
            rules.lineContinuations = true;
            // quoteStrings stays true, so "'" still opens a string, and with tripleQuotes ''' does
            // as well.
            rules.charLiterals = false;
            rules.tripleQuotes = true;
            rules.angleBrackets = false;
            break;
        case DeclarationSyntax::Java:
            rules.preprocessorLines = false;
            rules.tripleQuotes = true;
            rules.dollarInNames = true;
            break;
        case DeclarationSyntax::CSharp:
            rules.tripleQuotes = true;
            rules.verbatimStrings = true;
            rules.fatArrows = true;
            break;
        case DeclarationSyntax::JavaScript:
            rules.preprocessorLines = false;
            rules.charLiterals = false;
            rules.backquoteStrings = true;
            // An escaped backquote does not close a template; Go leaves this off, as a backslash
            // is plain text in its raw strings.
            rules.backquoteEscapes = true;
            rules.fatArrows = true;
            rules.dollarInNames = true;
            break;
        case DeclarationSyntax::Go:
            rules.preprocessorLines = false;
            rules.backquoteStrings = true;
            rules.angleBrackets = false;
            break;
        case DeclarationSyntax::Rust:
            rules.preprocessorLines = false;
            rules.nestedBlockComments = true;
            // charLiterals stays on beside this: 'a' is a character, while 'a without a closing
            // quote is a lifetime.
            rules.lifetimes = true;
            rules.rawStrings = true;
            rules.multiLineStrings = true;
            rules.fatArrows = true;
            break;
        case DeclarationSyntax::Kotlin:
            rules.preprocessorLines = false;
            rules.nestedBlockComments = true;
            rules.tripleQuotes = true;
            rules.backquoteStrings = true;  // `a name`
            break;
        case DeclarationSyntax::Swift:
            rules.nestedBlockComments = true;  // "#if" lines are left out as in C
            rules.charLiterals = false;
            rules.tripleQuotes = true;
            rules.backquoteStrings = true;  // `a name`
            break;
        case DeclarationSyntax::Ruby:
        case DeclarationSyntax::Shell:
        case DeclarationSyntax::R:
        case DeclarationSyntax::Perl:
            rules.preprocessorLines = false;
            rules.slashComments = false;
            rules.hashComments = true;
            rules.charLiterals = false;
            rules.angleBrackets = false;
            rules.backquoteStrings = true;  // a command's output; R's `a name`
            break;
        case DeclarationSyntax::Lua:
        case DeclarationSyntax::Sql:
            rules.preprocessorLines = false;
            // Lua shares this case, but "//" is a division there and must not be dropped as a
            // comment.
            rules.slashComments = syntax == DeclarationSyntax::Sql;  // for its /* ... */
            rules.dashComments = true;
            rules.charLiterals = false;
            rules.angleBrackets = false;
            break;
        case DeclarationSyntax::Lisp:
            rules.preprocessorLines = false;
            rules.slashComments = false;
            rules.semicolonComments = true;
            rules.charLiterals = false;
            // With charLiterals off as well, the quote in '(a b) opens no literal and the list
            // after it is still read as code.
            rules.quoteStrings = false;
            rules.angleBrackets = false;
            break;
    }
    return rules;
}
