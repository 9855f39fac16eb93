#pragma once
class CTextSources;
class CWarnings;

// tavelin list-templates and list-macros: one a line on standard output,
// each text escaped as terminaltext::Escaped writes it.
class CListCommand {
public:
    // The names of the extra templates.
    static int Templates(const CTextSources& sources, CWarnings& warnings);
    // The user macros, NAME = VALUE.
    static int Macros(const CTextSources& sources);
};
