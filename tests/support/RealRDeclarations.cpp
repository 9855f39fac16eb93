// R: functions assigned to names, from an R script Debian installs and the
// examples of "An Introduction to R": defaults, names with dots, "...",
// operators, and R 4.1's \(x) shorthand.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// Hands out a fixed table of R function definitions, each paired with the parameter names it
// declares, in written order. The table is a static local built on the first call, so later calls
// return the same vector without rebuilding it.
const std::vector<RealLanguageDeclaration>& RealRDeclarations() {
    // Fields are positional: case name, language tag, source, declaration text, parameter names.
    // Defaults are dropped, so graph=TRUE gives "graph", while a dot belongs to the name, so
    // data.frame is one parameter. The three dots count as a parameter only inside the
    // parentheses: IntroDots lists "...", but IntroOperator, whose dots stand in the body, lists
    // just X and y. In NewsLambda the doubled backslash puts a single one in the text.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"PptScaleHuman",
         "r",
         "libproc-processtable-perl, examples/ppt_profile_plot.R:4",
         "scale_human <- function(m, info) {\n",
         {"m", "info"}},
        {"IntroTwosam",
         "r",
         "An Introduction to R (R 4.2), 10.1 Simple examples",
         "twosam <- function(y1, y2) {\n",
         {"y1", "y2"}},
        {"IntroBslash",
         "r",
         "An Introduction to R (R 4.2), 10.1 Simple examples",
         "bslash <- function(X, y) {\n",
         {"X", "y"}},
        {"IntroOperator",
         "r",
         "An Introduction to R (R 4.2), 10.2 Defining new binary operators",
         "\"%!%\" <- function(X, y) { ... }\n",
         {"X", "y"}},
        {"IntroFunDefaults",
         "r",
         "An Introduction to R (R 4.2), 10.3 Named arguments and defaults",
         "fun1 <- function(data, data.frame, graph=TRUE, limit=20) { ... }\n",
         {"data", "data.frame", "graph", "limit"}},
        {"IntroArea",
         "r",
         "An Introduction to R (R 4.2), 10.7 Scope",
         "area <- function(f, a, b, eps = 1.0e-06, lim = 10) {\n",
         {"f", "a", "b", "eps", "lim"}},
        {"IntroOpenAccount",
         "r",
         "An Introduction to R (R 4.2), 10.7 Scope",
         "open.account <- function(total) {\n",
         {"total"}},
        {"IntroDots",
         "r",
         "An Introduction to R (R 4.2), 10.4 The '...' argument",
         "fun1 <- function(data, data.frame, graph=TRUE, limit=20, ...) {\n",
         {"data", "data.frame", "graph", "limit", "..."}},
        {"NewsLambda",
         "r",
         "R 4.1.0 NEWS, the shorthand \\(x) x + 1, assigned to a name",
         "inc <- \\(x) x + 1\n",
         {"x"}},
        {"IntroDeposit",
         "r",
         "An Introduction to R (R 4.2), 10.7 Scope",
         "    deposit <- function(x) {\n",
         {"x"}},
    };
    // The reference stays valid until static objects are destroyed at exit, and const keeps one
    // caller from changing the entries another sees.
    return declarations;
}

}  // namespace testsupport
