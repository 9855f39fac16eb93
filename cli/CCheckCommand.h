#pragma once
// tavelin check: every comment made from the templates in the files of the
// PATHs that an update would write otherwise, one line each, the files read
// in parallel and told in the order of the walk; exit status 0 when nothing
// is stale, 1 when something is, 3 when a file could not be read.
#include <string>
#include <vector>

#include "check/Finding.h"

struct CliOptions;
class CCommentCheck;
class CTreeInputs;

class CCheckCommand {
public:
    static int Run(const CliOptions& options);

    // What became of one file.
    struct Outcome {
        // Failed: read, but it could not be checked (an expansion past its limit).
        enum class Status { Checked, Binary, TooLarge, Unreadable, Failed } status = Status::Checked;
        std::string reason;
        std::vector<Finding> findings;  // by line
    };
    // Reads the file and finds what is stale in it (missing: also the
    // functions without a function comment).
    static Outcome CheckFile(CCommentCheck& check, const CTreeInputs& inputs, const std::string& path,
                             bool missing);
    // Tells a file passed over or not read on standard error; false for those.
    static bool TellUnchecked(const std::string& path, const Outcome& outcome);

private:
    static std::vector<Finding> FindingsOf(CCommentCheck& check, const CTreeInputs& inputs,
                                           const std::string& path, const std::string& text, bool missing);
};
