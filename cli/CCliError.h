#pragma once
#include <stdexcept>
#include <string>

// A failure the program reports on standard error; its code is the exit status.
class CCliError : public std::runtime_error {
public:
    enum Code {
        kFailure = 1,  // a file, a template, a line range or a prompt answer is missing or bad
        kUsage = 2,    // the command line itself is wrong
    };

    CCliError(Code code, const std::string& message);
    Code GetCode() const { return m_code; }

    static CCliError Usage(const std::string& message) { return CCliError(kUsage, message); }
    static CCliError Failure(const std::string& message) { return CCliError(kFailure, message); }

private:
    Code m_code;
};
