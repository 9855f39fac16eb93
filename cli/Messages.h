#pragma once
// What the program tells on standard error, in its shared words.
#include <cstddef>
#include <string>
#include <vector>

namespace messages {

// "tavelin: message", its control bytes shown as escapes (so that a name from
// a template or a document cannot command the terminal), and a line feed.
std::string Line(const std::string& message);
// Line(message) on standard error.
void Tell(const std::string& message);

// "1 file", "3 files".
std::string Counted(std::size_t count, const char* one, const char* many);

// 'a', 'b', 'c'.
std::string Quoted(const std::vector<std::string>& texts);
// The first ten quoted, and how many more there are.
std::string SomeQuoted(const std::vector<std::string>& texts);

// Prompts that --no-input leaves without an answer; prompts that --strict
// wants an answer to.
std::string LeftUnanswered(const std::vector<std::string>& prompts);
std::string NoAnswerTo(const std::vector<std::string>& prompts);

// A failure of one of many documents names that document, unless it does already.
std::string NamingDocument(const std::string& message, const std::string& path);

}  // namespace messages
