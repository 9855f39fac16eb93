#pragma once
// The four texts the engine reads from the editor at the start of every expansion.
// The add-in answers them from the IDE; a test or another front end can too.
#include <string>

class IHostTexts {
public:
    virtual ~IHostTexts() = default;
    virtual std::string GetDocumentName() = 0;
    virtual std::string GetDocumentFullName() = 0;
    virtual std::string GetSelectionText() = 0;
    virtual std::string GetActiveProjectName() = 0;
};
