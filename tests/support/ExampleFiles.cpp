/*
 * Holds a sample template file and a sample macro file as string constants with their line ends
 * written out.
 */
#include "tests/support/ExampleFiles.h"

namespace testsupport {

// The header's extern declaration gives this const array external linkage.
const char kTemplateFileExample[] =
    "Comment templates for the editor add-in. Text outside the sections is ignored.\r\n"
    "\r\n"
    "[FILE COMMENT]\r\n"
    "/*\r\n"
    " *  File    : $FILENAME$\r\n"
    " *  Project : $PROJECT$\r\n"
    " *  Date    : $DATE$\r\n"
    " */\r\n"
    "[~FILE COMMENT]\r\n"
    "\r\n"
    "[CHANGELOG COMMENT]\r\n"
    "// Changed on $DATE$\r\n"
    "[~CHANGELOG COMMENT]\r\n"
    "\r\n"
    "[ANOTHER_TEMPL_Note]\r\n"
    "// Note of $DATE$\r\n"
    "[~ANOTHER_TEMPL_Note]\r\n"
    "\r\n"
    "[ANOTHER_TEMPL_Review Remark]\r\n"
    "/* Review remark */\r\n"
    "[~ANOTHER_TEMPL_Review Remark]\r\n";

// Covers blanks around the name or none, a value of two lines, and an entry without an equals
// sign.
const char kMacroFileExample[] =
    "User macros for the comment templates.\r\n"
    "Only the text between the delimiters counts.\r\n"
    "\r\n"
    "#@ $AUTHOR$ = A. Writer @#\r\n"
    "#@$TEAM$=Editor Tools@#\r\n"
    "#@ $DISCLAIMER$ =\r\n"
    "Provided without any warranty.\r\n"
    "Use at your own risk. @#\r\n"
    "#@ no equals sign here @#\r\n";

}  // namespace testsupport
