#pragma once
// A private folder of the fuzzing process for the text files that the stores
// read: the template store and the macro reader take a path, so each input is
// written to a file there and read back through the same file access as in
// the add-in. The folder is removed when the process ends normally.
#include <string>

class CFuzzFile {
public:
    // The folder, made on first use.
    static const std::string& Directory();
    // Writes the bytes as Directory()/name, replacing the file; returns the path.
    static std::string Write(const std::string& name, const std::string& bytes);
    static void Remove(const std::string& name);
};
