/*
 * Supplies four host texts from public fields that a test fills beforehand. The getters add a
 * short tag to a shared list before returning, so the test can check afterwards what was read.
 */
#pragma once
#include <string>
#include <vector>

#include "macros/IHostTexts.h"

// Host texts fixed by the test; records the order in which they are read.
class CFakeHostTexts : public IHostTexts {
public:
    std::string documentName;
    std::string documentFullName;
    std::string selectionText;
    std::string projectName;
    // Repeated reads add repeated entries, and the getters never clear it.
    std::vector<std::string> calls;

    std::string GetDocumentName() override {
        calls.push_back("name");
        return documentName;
    }
    std::string GetDocumentFullName() override {
        calls.push_back("fullName");
        return documentFullName;
    }
    std::string GetSelectionText() override {
        calls.push_back("selection");
        return selectionText;
    }
    std::string GetActiveProjectName() override {
        calls.push_back("project");
        return projectName;
    }
};
