#pragma once
// What the user macro page needs of the command object: the expansion engine
// with the user macros, the template store, and the IDE's editor for opening
// either file. The command object implements it; the page only points at it.
#include <string>

#include "macros/CMacroExpander.h"
#include "templates/CTemplateFile.h"

class IMacroPageCommands {
public:
    virtual CMacroExpander& Expander() = 0;
    virtual CTemplateFile& Templates() = 0;
    // Opens the file in the IDE's editor, through host access.
    virtual void OpenDocument(const std::string& path) = 0;

protected:
    // Not deleted through this interface: the command object is reference-counted.
    ~IMacroPageCommands() = default;
};
