#pragma once
// A language that documents are written in, as the language table has it.
#include <string>
#include <vector>

#include "declarations/DeclarationSyntax.h"

struct SourceLanguage {
    // How its comments are written: what a line comment begins with, and
    // what opens and closes a block comment (empty where it has none).
    struct CommentStyle {
        std::string line;
        std::string blockOpen;
        std::string blockClose;
    };

    std::string name;                     // what --language takes: python, typescript...
    std::vector<std::string> extensions;  // of its files, lower case, without the dot
    std::vector<std::string> fileNames;   // of its files that have no telling extension: Makefile...
    // The other names it goes by, among them the editors' own for it (Vim's
    // filetype, VS Code's language identifier, Emacs's major mode without
    // "-mode"): cpp, javascriptreact, shellscript, emacs-lisp...
    std::vector<std::string> otherNames;
    DeclarationSyntax declarations;  // how its function declarations are read
    CommentStyle comments;
};
