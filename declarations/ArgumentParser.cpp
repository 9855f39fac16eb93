#include "declarations/ArgumentParser.h"

#include <algorithm>
#include <optional>

#include "declarations/CCodeText.h"
#include "declarations/CParameterListReader.h"
#include "text/TextOps.h"

namespace arglist {

std::vector<std::string> ParseArguments(const std::string& declaration) {
    const CCodeText code(declaration);
    const CParameterListReader reader(code);
    const CParameterListReader::Range all{0, code.Code().size()};
    const std::optional<CParameterListReader::Range> list = reader.Find(all);
    if (!list) return std::vector<std::string>();
    return reader.Arguments(*list, all);
}

bool HasParameterList(const std::string& declaration) {
    const CCodeText code(declaration);
    return CParameterListReader(code).Find({0, code.Code().size()}).has_value();
}

std::string IdentifierOf(const std::string& argument) {
    const auto isWord = CCodeText::IsIdentifierChar;
    // Without its default, and without the brackets of an array.
    std::string text;
    int depth = 0;
    for (char c : argument) {
        if (c == '=' && depth == 0) break;
        if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
        if ((c == ')' || c == ']' || c == '}' || c == '>') && depth > 0) --depth;
        text += c;
    }
    std::size_t end = text.size();
    for (;;) {
        while (end > 0 && text::IsBlank(text[end - 1])) --end;
        if (end == 0 || text[end - 1] != ']') break;
        const std::size_t open = text.rfind('[', end - 1);
        if (open == std::string::npos) break;
        end = open;
    }
    text.resize(end);
    // A pointer to a function or an array names itself inside its first parenthesis.
    for (const char* opener : {"(*", "(&", "(^"}) {
        std::size_t at = text.find(opener);
        if (at == std::string::npos) continue;
        at += 2;
        while (at < text.size() && (text::IsBlank(text[at]) || text[at] == '*' || text[at] == '&')) ++at;
        std::size_t stop = at;
        while (stop < text.size() && isWord(text[stop])) ++stop;
        if (stop > at) return text.substr(at, stop - at);
    }
    // A function's name in brackets: (callback)(dict*).
    if (!text.empty() && text[0] == '(') {
        const std::size_t close = text.find(')');
        const std::string inside = text::Trim(text.substr(1, close == std::string::npos ? 0 : close - 1));
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(), isWord)) return inside;
    }
    std::size_t stop = text.size();
    while (stop > 0 && !isWord(text[stop - 1])) --stop;
    std::size_t start = stop;
    while (start > 0 && isWord(text[start - 1])) --start;
    return start < stop ? text.substr(start, stop - start) : text::Trim(argument);
}

}  // namespace arglist
