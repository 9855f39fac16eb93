#pragma once
#include <string>

// What `tavelin --editor` prints for the editor that runs it: a first line
// that names the format, then records of one line each, a name, a space and
// a value with its bytes escaped as the lists escape them, so that any text
// (line breaks, control and non-UTF-8 bytes included) arrives whole.
class CEditorReply {
public:
    // The next prompt to ask: its prompt text and the dialog's label.
    static std::string Prompt(const std::string& promptText);
    // The result: count lines of the document from line first on give way to text.
    static std::string Change(int first, int count, const std::string& text);

    static const char* const kFormat;  // "tavelin-editor 1"
};
