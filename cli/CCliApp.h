#pragma once
#include <string>
#include <vector>

struct CliOptions;

// The program: reads the command line and runs the command it names, each a
// class of its own on the add-in's template store and expansion engine.
class CCliApp {
public:
    // args without the program name; returns the exit status. Errors go to
    // standard error as "tavelin: message".
    int Run(const std::vector<std::string>& args);

private:
    static int Execute(const CliOptions& options);
};
