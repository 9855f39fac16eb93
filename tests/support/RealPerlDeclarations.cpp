// Perl: subs of Perl's own library as Debian installs it (/usr/share/perl/5.36):
// without parameters, with prototypes and attributes, and with signatures.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// A list in parentheses counts only if it is a signature. The prototypes "($$)" and "($;$)" name
// no variables, so their rows expect no arguments, while "($left, $right)" gives two. Attributes
// such as ":method" are not arguments either.
const std::vector<RealLanguageDeclaration>& RealPerlDeclarations() {
    // Names keep their sigil and lose their default: "$b = 1" gives "$b". In PerldiagDefaults the
    // second parameter is a bare "$" without a name and is left out, so four parameters give three
    // arguments. The default in PerldiagSlurpy has parentheses of its own, which must not end the
    // list early. The extension is "pl" throughout, also for rows taken from .pm and .pod files.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"PacklistNew", "pl", "Perl 5.36, ExtUtils/Packlist.pm:58", "sub new($$)\n", {}},
        {"PacklistRead", "pl", "Perl 5.36, ExtUtils/Packlist.pm:116", "sub read($;$)\n", {}},
        {"BasenameFileparse", "pl", "Perl 5.36, File/Basename.pm:104", "sub fileparse {\n", {}},
        {"BasenameStripTrailingSep",
         "pl",
         "Perl 5.36, File/Basename.pm:331",
         "sub _strip_trailing_sep  {\n",
         {}},
        {"SocketIpImport", "pl", "Perl 5.36, IO/Socket/IP.pm:128", "sub import\n", {}},
        {"SocketIpConnect", "pl", "Perl 5.36, IO/Socket/IP.pm:716", "sub connect :method\n", {}},
        {"AutoSplitLocked", "pl", "Perl 5.36, AutoSplit.pm:592", "sub test_a2 : locked { 1; }\n", {}},
        {"FeatureSignatures",
         "pl",
         "Perl 5.36, feature.pm:300",
         "    sub foo ($left, $right) {\n",
         {"$left", "$right"}},
        {"ExperimentalLexicalSub",
         "pl",
         "Perl 5.36, experimental.pm:144",
         " my sub plus_one($value) { $value + 1 }\n",
         {"$value"}},
        {"PerldiagDefaults",
         "pl",
         "Perl 5.36, pod/perldiag.pod:225",
         "    sub foo ($a, $, $b = 1, @c) {}\n",
         {"$a", "$b", "@c"}},
        {"PerldiagDefault",
         "pl",
         "Perl 5.36, pod/perldiag.pod:232",
         "    sub foo ($a = 1)        {} # legal\n",
         {"$a"}},
        {"PerldiagSlurpy",
         "pl",
         "Perl 5.36, pod/perldiag.pod:234",
         "    sub foo (%a = (a => b)) {} # invalid\n",
         {"%a"}},
        {"PerldiagTwo", "pl", "Perl 5.36, pod/perldiag.pod:2700", "    sub foo ($a, $b)\n", {"$a", "$b"}},
    };
    return declarations;
}

}  // namespace testsupport
