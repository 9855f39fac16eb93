#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ChildResult {
    int exitCode = -1;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error
    bool timedOut = false;
};

// Runs a program as a real child process: its standard input is fed from a
// string, its standard output and error are collected. The child has no
// terminal (its own session on POSIX, no console on Windows), so nothing it
// does can wait for a user. A child that outlives the timeout is killed.
class CChildProcess {
public:
    // Changes to the test's own environment: a value sets a variable, none removes it.
    using Environment = std::map<std::string, std::optional<std::string>>;

    // In workingDirectory when one is given, else in the test's.
    static ChildResult Run(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input, const Environment& environment, int timeoutMs = 60000,
                           const std::string& workingDirectory = std::string());

    // The environment entries ("NAME=value") the child gets.
    static std::vector<std::string> MakeEnvironment(const Environment& changes);
};
