#pragma once
// Where a file comment goes at the top of a document: after the lines that
// must stay first. A "#!" line (not Rust's "#![" attribute); after it, or
// first, a line holding a Python or Ruby coding declaration or an Emacs "-*- ...
// -*-" line; an XML declaration, and an HTML file's DOCTYPE; Go's build
// constraints with the blank line that ends them. C and C++ have none.
#include <cstddef>
#include <string>

struct SourceLanguage;

class CHeaderPlace {
public:
    struct Place {
        int lines = 0;         // how many lines at the top stay in front of the comment
        bool unended = false;  // the last of them has no line end (the text ends there)
    };
    static Place Of(const std::string& text, const SourceLanguage& language);
};
