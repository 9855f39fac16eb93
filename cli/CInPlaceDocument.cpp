#include "cli/CInPlaceDocument.h"

#include "cli/CCliError.h"

// The parts that do not depend on the system.

std::vector<std::string> CInPlaceDocument::FlushEach(const std::vector<CInPlaceDocument*>& documents) {
    std::vector<std::string> failures(documents.size());
    for (std::size_t i = 0; i < documents.size(); ++i) {
        try {
            documents[i]->Flush();
        } catch (const CCliError& error) {
            failures[i] = error.what();
        }
    }
    return failures;
}
