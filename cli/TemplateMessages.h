#pragma once
// What the commands tell of a templates file that lacks what they take.
#include <string>
#include <vector>

#include "cli/CCliError.h"
#include "templates/CTemplateFile.h"

namespace templatemessages {

// There is no templates file where one was looked for (path; empty when
// there was no folder to look in).
std::string NoTemplatesFile(const std::string& path);

// No extra template has that name: the names there are, and the one that
// differs only in letter case, since a name is matched exactly.
CCliError UnknownTemplate(const std::string& name, const std::vector<std::string>& names,
                          const std::string& path);

// A section that the store hands out empty was never there; one that it
// hands out as the add-in's message text has no end marker, or nothing in it.
std::string SectionFault(const std::string& section, const std::string& endMarker, const std::string& body,
                         const std::string& path);

// Throws for the first of the faults of the templates a command writes or
// reads with (CTemplateFile::Faults): the file, the line, the template and
// what is wrong; none is used with faults.
void RefuseFaults(const std::vector<CTemplateFile::Fault>& faults, const std::string& path);

}  // namespace templatemessages
