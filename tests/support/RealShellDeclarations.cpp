// The shell: functions of scripts Debian installs, in each form they take
// (name () {, name(), function name {); none names a parameter.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// Supplies shell function headers, each with an empty parameter list, because a shell function
// reads its arguments by position and its header has no place to name them. The table is built on
// the first call and shared by later ones.
const std::vector<RealLanguageDeclaration>& RealShellDeclarations() {
    // The texts vary in what follows the name. LddNonelf ends before any brace, LddTryTrace opens
    // a subshell body with a parenthesis, and BashrcCommandNotFound has a leading tab and no
    // parentheses at all. ConfmoduleDbCapb holds its whole body on one line, and the $@ in it is a
    // use of the arguments, not a declared name, so its list stays empty.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"GettextEval", "sh", "gettext 0.21, /usr/bin/gettext.sh:87", "eval_gettext () {\n", {}},
        {"GettextEvalN", "sh", "gettext 0.21, /usr/bin/gettext.sh:94", "eval_ngettext () {\n", {}},
        {"LddNonelf", "sh", "glibc 2.36, /usr/bin/ldd:97", "nonelf ()\n", {}},
        {"LddTryTrace", "sh", "glibc 2.36, /usr/bin/ldd:116", "try_trace() (\n", {}},
        {"ConfmoduleDbCmd", "sh", "debconf 1.5, /usr/share/debconf/confmodule:41", "_db_cmd () {\n", {}},
        {"ConfmoduleDbCapb",
         "sh",
         "debconf 1.5, /usr/share/debconf/confmodule:62",
         "db_capb ()\t{ _db_cmd \"CAPB $@\"; }\n",
         {}},
        {"BashrcCommandNotFound",
         "sh",
         "Debian bash 5.2, /etc/bash.bashrc:45",
         "\tfunction command_not_found_handle {\n",
         {}},
        {"CompletionUserland", "sh", "bash-completion 2.11, bash_completion:86", "_userland()\n", {}},
        {"CompletionInit", "sh", "bash-completion 2.11, bash_completion:757", "_init_completion()\n", {}},
        {"GoogleAuthRandomString",
         "sh",
         "google-auth-library-python, scripts/setup_external_accounts.sh:57",
         "function generate_random_string () {\n",
         {}},
    };
    // The static outlives the call, which is what makes it valid to return a reference to a local
    // variable here.
    return declarations;
}

}  // namespace testsupport
