#pragma once
#include <string>

#include "host/IHostTexts.h"

// What the editor would tell the engine, fixed beforehand: taken from the
// command line, or the texts that stood in a comment.
class CFixedHostTexts : public IHostTexts {
public:
    CFixedHostTexts(std::string documentName, std::string documentFullName, std::string selection,
                    std::string projectName, std::string loginName = std::string());

    std::string GetDocumentName() override { return m_documentName; }
    std::string GetDocumentFullName() override { return m_documentFullName; }
    std::string GetSelectionText() override { return m_selection; }
    std::string GetActiveProjectName() override { return m_projectName; }
    std::string GetLoginName() override { return m_loginName; }

private:
    std::string m_documentName;
    std::string m_documentFullName;
    std::string m_selection;
    std::string m_projectName;
    std::string m_loginName;
};
