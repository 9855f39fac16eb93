#include "cli/CChangeLogCommand.h"

#include "templates/CTemplateFile.h"

bool CChangeLogCommand::TakeTemplate(std::string& text) {
    CTemplateFile store;
    const bool fileFound = LoadStore(store);
    return TakeSection(store.TakeChangeLogComment(), CTemplateFile::kChangeLogCommentStart,
                       CTemplateFile::kChangeLogCommentEnd, fileFound, text);
}
