#pragma once
#include <string>
#include <vector>

struct CliOptions;

// The program: reads the command line, runs the command through the add-in's
// template store and expansion engine, and writes the result.
class CCliApp {
public:
    // args without the program name; returns the exit status. Errors go to
    // standard error as "tavelin: message".
    int Run(const std::vector<std::string>& args);

private:
    void Execute(const CliOptions& options);
};
