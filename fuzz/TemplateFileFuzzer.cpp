// The template store on any CommTemp.txt text. The input is one text, or two
// joined by a NUL byte: the store reads the first, then the file is rewritten
// with the second and read again, which must give what a new store gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/CFuzzFile.h"
#include "fuzz/CFuzzInput.h"
#include "fuzz/FuzzCheck.h"
#include "templates/CTemplateFile.h"

namespace {

const char kFileName[] = "CommTemp.txt";
const std::string kExtraStart = "[ANOTHER_TEMPL_";
const std::string kNotFound = CTemplateFile::kNotFound;

// A fixed section is empty when its start marker is missing, and otherwise
// either "NOT FOUND IN FILE" or the bytes between the first start marker and
// the end marker that follows it.
void CheckSection(const std::string& file, const std::string& section, const std::string& start,
                  const std::string& end) {
    const std::size_t at = file.find(start);
    if (at == std::string::npos) {
        FUZZ_CHECK(section.empty(), start + " is missing, yet the section is " + FuzzShow(section));
        return;
    }
    if (section == kNotFound) return;
    FUZZ_CHECK(!section.empty(), start + " is there, yet the section is empty");
    FUZZ_CHECK(file.compare(at + start.size(), section.size() + end.size(), section + end) == 0,
               start + " section " + FuzzShow(section) + " is not the text after its first start marker");
    FUZZ_CHECK(section.find(end) == std::string::npos, start + " section holds its end marker");
}

// True when no start marker of an extra template holds another one before its
// "]": then each name, with "[ANOTHER_TEMPL_" and "]" around it, is its marker.
bool MarkersStandAlone(const std::string& file) {
    for (std::size_t at = file.find(kExtraStart); at != std::string::npos;) {
        const std::size_t next = file.find(kExtraStart, at + 1);
        if (next < file.find(']', at)) return false;
        at = next;
    }
    return true;
}

void CheckExtraTemplates(const std::string& file, const CTemplateFile& store) {
    const auto& names = store.GetTemplateNames();
    const auto& bodies = store.GetTemplateBodies();
    FUZZ_CHECK(names.size() == bodies.size(), "names and bodies differ in number");
    FUZZ_CHECK(names.size() <= FuzzCount(file, kExtraStart), "more extra templates than start markers");
    const bool markersStandAlone = MarkersStandAlone(file);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string& body = bodies[i];
        FUZZ_CHECK(name.find(']') == std::string::npos, "the name " + FuzzShow(name) + " holds \"]\"");
        if (body == kNotFound) {
            FUZZ_CHECK(i + 1 == names.size(), "the scan went on after a template without a body");
            continue;
        }
        FUZZ_CHECK(!body.empty(), "an extra template has an empty body");
        FUZZ_CHECK(file.find(body) != std::string::npos,
                   "the body " + FuzzShow(body) + " is not in the file");
        if (!markersStandAlone) continue;
        const std::string start = kExtraStart + name + "]";
        const std::size_t at = file.find(start);
        FUZZ_CHECK(at != std::string::npos, "the start marker of " + FuzzShow(name) + " is not in the file");
        const std::string end = "[~" + start.substr(1);
        FUZZ_CHECK(file.compare(at + start.size(), body.size() + end.size(), body + end) == 0,
                   "the body of " + FuzzShow(name) + " is not the text after its first start marker");
    }
}

void CheckStore(const std::string& file, const CTemplateFile& store) {
    CheckSection(file, store.GetFileComment(), "[FILE COMMENT]", "[~FILE COMMENT]");
    CheckSection(file, store.GetFunctionComment(), "[FUNCTION COMMENT]", "[~FUNCTION COMMENT]");
    CheckSection(file, store.GetChangeLogComment(), "[CHANGELOG COMMENT]", "[~CHANGELOG COMMENT]");
    CheckExtraTemplates(file, store);
}

bool SameTemplates(const CTemplateFile& a, const CTemplateFile& b) {
    return a.GetFileComment() == b.GetFileComment() && a.GetFunctionComment() == b.GetFunctionComment() &&
           a.GetChangeLogComment() == b.GetChangeLogComment() &&
           a.GetTemplateNames() == b.GetTemplateNames() && a.GetTemplateBodies() == b.GetTemplateBodies();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFuzzInput input(data, size);
    const std::string& first = input.Field(0);

    CFuzzFile::Write(kFileName, first);
    CTemplateFile store;
    store.SetDirectory(CFuzzFile::Directory());
    FUZZ_CHECK(store.Load(kFileName) == ReadStatus::Read, "the file was not read");
    CheckStore(first, store);

    if (input.FieldCount() > 1) {
        // The file edited: Reload (by the store's own spelling, "Commtemp.txt")
        // gives what a new store reads.
        const std::string& second = input.Field(1);
        CFuzzFile::Write(kFileName, second);
        FUZZ_CHECK(store.Reload() == ReadStatus::Read, "the edited file was not read again");
        CTemplateFile fresh;
        fresh.SetDirectory(CFuzzFile::Directory());
        FUZZ_CHECK(fresh.Load(kFileName) == ReadStatus::Read, "the edited file was not read");
        FUZZ_CHECK(SameTemplates(store, fresh), "a reload differs from a new store's load");
        CheckStore(second, store);
    }

    // The file deleted: a reload finds nothing and keeps every template.
    CTemplateFile kept = store;
    CFuzzFile::Remove(kFileName);
    FUZZ_CHECK(store.Reload() == ReadStatus::Missing, "a deleted file was found");
    FUZZ_CHECK(SameTemplates(store, kept), "a reload of a deleted file changed the templates");
    return 0;
}
