#pragma once
// tavelin update --all: every comment that check reports in the files of the
// PATHs written again, each file in one commit (CInPlaceDocument) after its
// comments are all written, or with --dry-run the unified diff of it. The
// files are checked in parallel first; those with stale comments are then
// read again and written one after the other, as their prompts are asked.
#include <cstddef>
#include <string>

struct CliOptions;
class CTreeChecks;
class CTreeInputs;

class CUpdateAllCommand {
public:
    static int Run(const CliOptions& options);

private:
    CUpdateAllCommand(const CliOptions& options, const CTreeInputs& inputs, CTreeChecks& checks);

    // Updates the file; false when it could not be written.
    bool UpdateFile(const std::string& path);
    std::string Updated(const std::string& path, const std::string& text);

    const CliOptions& m_options;
    const CTreeInputs& m_inputs;
    CTreeChecks& m_checks;
    std::size_t m_updated = 0;  // comments
    std::size_t m_files = 0;
    std::size_t m_left = 0;  // comments left stale
};
