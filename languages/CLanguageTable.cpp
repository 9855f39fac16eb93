#include "languages/CLanguageTable.h"

#include <algorithm>

#include "text/TextOps.h"

namespace {

using Syntax = DeclarationSyntax;

std::vector<SourceLanguage> MakeTable() {
    const SourceLanguage::CommentStyle slashes{"//", "/*", "*/"};
    const SourceLanguage::CommentStyle hashes{"#", "", ""};
    const SourceLanguage::CommentStyle dashes{"--", "", ""};
    const SourceLanguage::CommentStyle markup{"", "<!--", "-->"};
    return {
        {"c", {"c", "h"}, {}, {}, Syntax::C, slashes},
        {"cpp",
         {"cpp", "cc", "cxx", "c++", "hpp", "hh", "hxx", "h++", "inl", "ipp", "tcc", "tpp"},
         {},
         {"c++", "cxx"},
         Syntax::C,
         slashes},
        {"python", {"py", "pyw", "pyi"}, {}, {"py", "python3"}, Syntax::Python, {"#", "\"\"\"", "\"\"\""}},
        {"java", {"java"}, {}, {}, Syntax::Java, slashes},
        {"csharp", {"cs"}, {}, {"cs", "c#"}, Syntax::CSharp, slashes},
        {"javascript",
         {"js", "mjs", "cjs", "jsx"},
         {},
         {"js", "jsx", "javascriptreact", "js2"},
         Syntax::JavaScript,
         slashes},
        {"typescript",
         {"ts", "mts", "cts", "tsx"},
         {},
         {"ts", "tsx", "typescriptreact"},
         Syntax::JavaScript,
         slashes},
        {"go", {"go"}, {}, {"golang"}, Syntax::Go, slashes},
        {"rust", {"rs"}, {}, {"rs"}, Syntax::Rust, slashes},
        {"swift", {"swift"}, {}, {}, Syntax::Swift, slashes},
        {"kotlin", {"kt", "kts"}, {}, {}, Syntax::Kotlin, slashes},
        {"shell",
         {"sh", "bash", "zsh", "ksh"},
         {},
         {"sh", "bash", "zsh", "shellscript", "shell-script"},
         Syntax::Shell,
         hashes},
        {"cmake", {"cmake"}, {"cmakelists.txt"}, {}, Syntax::C, {"#", "#[[", "]]"}},
        {"make", {"mk", "mak"}, {"makefile", "gnumakefile"}, {"makefile"}, Syntax::C, hashes},
        {"yaml", {"yaml", "yml"}, {}, {}, Syntax::C, hashes},
        {"toml", {"toml"}, {}, {}, Syntax::C, hashes},
        {"perl", {"pl", "pm"}, {}, {"cperl"}, Syntax::Perl, hashes},
        {"ruby", {"rb"}, {"rakefile", "gemfile"}, {}, Syntax::Ruby, {"#", "=begin", "=end"}},
        {"r", {"r"}, {}, {"ess-r"}, Syntax::R, hashes},
        {"sql", {"sql"}, {}, {}, Syntax::Sql, {"--", "/*", "*/"}},
        {"lua", {"lua"}, {}, {}, Syntax::Lua, {"--", "--[[", "]]"}},
        {"haskell", {"hs"}, {}, {}, Syntax::C, {"--", "{-", "-}"}},
        {"lisp",
         {"lisp", "lsp", "cl", "el", "scm"},
         {},
         {"emacs-lisp", "elisp", "common-lisp", "scheme"},
         Syntax::Lisp,
         {";;", "#|", "|#"}},
        {"html", {"html", "htm", "xhtml"}, {}, {"mhtml"}, Syntax::C, markup},
        {"xml", {"xml", "xsd", "xsl", "xslt", "svg"}, {}, {"nxml"}, Syntax::C, markup},
    };
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Without "-mode", and then "-ts": python-ts-mode is python.
std::string WithoutModeSuffix(std::string name) {
    for (const char* suffix : {"-mode", "-ts"}) {
        const std::string end(suffix);
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
            name.resize(name.size() - end.size());
    }
    return name;
}

}  // namespace

const std::vector<SourceLanguage>& CLanguageTable::All() {
    static const std::vector<SourceLanguage> table = MakeTable();
    return table;
}

const SourceLanguage& CLanguageTable::Default() { return All().front(); }

const SourceLanguage* CLanguageTable::Named(const std::string& name) {
    const std::string lower = text::AsciiLowerCase(name);
    for (const std::string& candidate : {lower, WithoutModeSuffix(lower)}) {
        for (const SourceLanguage& language : All()) {
            if (language.name == candidate || Contains(language.otherNames, candidate)) return &language;
        }
    }
    return nullptr;
}

const SourceLanguage& CLanguageTable::OfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string fileName =
        text::AsciiLowerCase(slash == std::string::npos ? path : path.substr(slash + 1));
    for (const SourceLanguage& language : All()) {
        if (Contains(language.fileNames, fileName)) return language;
    }
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return Default();
    const std::string extension = fileName.substr(dot + 1);
    for (const SourceLanguage& language : All()) {
        if (Contains(language.extensions, extension)) return language;
    }
    return Default();
}

std::string CLanguageTable::Names() {
    std::string names;
    for (const SourceLanguage& language : All()) names += (names.empty() ? "" : ", ") + language.name;
    return names;
}
