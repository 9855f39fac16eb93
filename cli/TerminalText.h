#pragma once
// Text that comes from files or from the user on its way to a terminal, where
// a control byte would be taken as a command (an escape sequence can set the
// window's title, move the cursor or hide what follows).
#include <string>

namespace terminaltext {

// Control bytes shown as escapes: ESC as \e, the others as \xHH (also DEL and
// the C1 controls as UTF-8 writes them, which terminals obey too); a
// backslash stays as it is.
std::string Shown(const std::string& text);

// The text on one line, and back to its bytes without a doubt: a backslash
// doubled, CR and LF as \r and \n, every other control byte as Shown writes
// it; all other bytes as they are. The lists and the editors' records show
// texts so.
std::string Escaped(const std::string& text);

// The text without its control bytes, as a one-line field takes what is typed.
std::string WithoutControls(const std::string& text);

}  // namespace terminaltext
