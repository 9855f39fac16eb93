#pragma once
#include <stdexcept>
#include <string>

// A failure the program reports on standard error; its code is the exit status.
class CCliError : public std::runtime_error {
public:
    enum Code {
        kFailure = 1,  // a file, a template, a line range or a prompt answer is missing or bad
        kUsage = 2,    // the command line itself is wrong
        // check and update --all: a file could not be read, so that a
        // failure never passes for 1, "something is stale"
        kUnreadable = 3,
    };

    CCliError(Code code, const std::string& message);
    Code GetCode() const { return m_code; }

    static CCliError Usage(const std::string& message) { return CCliError(kUsage, message); }
    static CCliError Failure(const std::string& message) { return CCliError(kFailure, message); }

private:
    Code m_code;
};
