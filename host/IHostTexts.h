#pragma once
// The texts the engine reads from the editor and the system at the start of
// every expansion. The add-in answers them from the IDE and Win32; a test or
// another front end can too.
#include <string>

class IHostTexts {
public:
    virtual ~IHostTexts() = default;
    virtual std::string GetDocumentName() = 0;
    virtual std::string GetDocumentFullName() = 0;
    virtual std::string GetSelectionText() = 0;
    virtual std::string GetActiveProjectName() = 0;
    // The name the user logged in with ($USER$).
    virtual std::string GetLoginName() = 0;
};
