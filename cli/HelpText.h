#pragma once

// The --help text; the man page is made from it too.
extern const char* const kHelpText;
