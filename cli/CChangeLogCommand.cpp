/*
 * Gets the change-log section out of the template store for the shared comment command, passing
 * the faults found for its start marker to RefuseFaults before the section itself is taken.
 */
#include "cli/CChangeLogCommand.h"

#include "templates/CTemplateFile.h"

bool CChangeLogCommand::TakeTemplate(std::string& text) {
    CTemplateFile store;
    const bool fileFound = LoadStore(store);
    RefuseFaults(store.FaultsOf(store.StartMarkerOf(CTemplateFile::SectionKind::ChangeLog)));
    return TakeSection(store.TakeChangeLogComment(),
                       store.StartMarkerOf(CTemplateFile::SectionKind::ChangeLog).c_str(),
                       store.EndMarkerOf(CTemplateFile::SectionKind::ChangeLog).c_str(), fileFound, text);
}
