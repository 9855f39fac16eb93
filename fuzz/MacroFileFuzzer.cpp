// The user macro reader on any Macro.txt text, read through the engine's
// LoadMacroFile. The input is one text, or two joined by a NUL byte: the
// engine reads the first, then the file is rewritten with the second and read
// again, which must give what a new engine reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/CFuzzFile.h"
#include "fuzz/CFuzzInput.h"
#include "fuzz/FuzzCheck.h"
#include "macros/CMacroExpander.h"
#include "macros/CMacroFile.h"
#include "text/TextOps.h"

namespace {

const char kFileName[] = "Macro.txt";

// Only the two ends count, so blanks inside are allowed. The empty test comes first because front
// and back need a character.
bool Trimmed(const std::string& text) {
    return text.empty() || (!text::IsBlank(text.front()) && !text::IsBlank(text.back()));
}

// Takes the text that was read and the lists it gave, and holds each pair to that text alone, so
// it serves the first read and the reread alike.
void CheckMacros(const std::string& file, const std::vector<std::string>& names,
                 const std::vector<std::string>& values) {
    // Must come first: the loop indexes values by the positions of names.
    FUZZ_CHECK(names.size() == values.size(), "names and values differ in number");
    // An upper bound only, since a start delimiter need not yield a macro.
    FUZZ_CHECK(names.size() <= FuzzCount(file, "#@"), "more macros than start delimiters");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string& value = values[i];
        const std::string shown = FuzzShow(name) + " = " + FuzzShow(value);
        FUZZ_CHECK(!name.empty(), "a macro without a name");
        FUZZ_CHECK(Trimmed(name) && Trimmed(value), "not trimmed: " + shown);
        FUZZ_CHECK(name.find('=') == std::string::npos, "the name holds \"=\": " + shown);
        FUZZ_CHECK(name.find("@#") == std::string::npos && value.find("@#") == std::string::npos,
                   "an end delimiter inside " + shown);
        // An empty value passes, as find gives 0 for an empty string.
        FUZZ_CHECK(file.find(name) != std::string::npos && file.find(value) != std::string::npos,
                   "not in the file: " + shown);
        std::string splitName, splitValue;
        // The name holds no "=" but the value may: name "a" and value "b=c" join to "a=b=c", which
        // has to split at the first "=".
        FUZZ_CHECK(CMacroFile::SplitEntry(name + "=" + value, splitName, splitValue) && splitName == name &&
                       splitValue == value,
                   "name=value does not split back into " + shown);
    }
}

}  // namespace

// One expander lives through all the stages, so each reload starts with the macros that the read
// before it left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CFuzzInput input(data, size);
    const std::string& first = input.Field(0);

    // Written on every call, because each completed run ends by removing the file.
    const std::string path = CFuzzFile::Write(kFileName, first);
    CMacroExpander expander;
    expander.SetDirectory(CFuzzFile::Directory());
    FUZZ_CHECK(expander.LoadMacroFile(kFileName) == ReadStatus::Read, "the file was not read");
    FUZZ_CHECK(expander.GetMacroFilePath() == path, "the remembered path is " + expander.GetMacroFilePath());
    CheckMacros(first, expander.GetMacroNames(), expander.GetMacroValues());

    if (input.FieldCount() > 1) {
        const std::string& second = input.Field(1);
        CFuzzFile::Write(kFileName, second);
        FUZZ_CHECK(expander.ReloadMacroFile() == ReadStatus::Read, "the edited file was not read again");
        CMacroFile reader;
        // Filled beforehand so that a read that adds to the lists instead of replacing them shows
        // up: with no macros in the second text, both lists must come back empty.
        std::vector<std::string> names{"stale"}, values{"stale"};
        FUZZ_CHECK(reader.Read(path, names, values) == ReadStatus::Read, "the edited file was not read");
        FUZZ_CHECK(names == expander.GetMacroNames() && values == expander.GetMacroValues(),
                   "a reload differs from a new reader's read");
        CheckMacros(second, names, values);
    }

    // The file deleted: a reload finds nothing and keeps every macro.
    const std::vector<std::string> names = expander.GetMacroNames();
    // Copies, like the names, so that the comparison after the reload is with the state before it.
    const std::vector<std::string> values = expander.GetMacroValues();
    CFuzzFile::Remove(kFileName);
    FUZZ_CHECK(expander.ReloadMacroFile() == ReadStatus::Missing, "a deleted file was found");
    FUZZ_CHECK(names == expander.GetMacroNames() && values == expander.GetMacroValues(),
               "a reload of a deleted file changed the macros");
    return 0;
}
