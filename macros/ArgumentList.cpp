#include "macros/ArgumentList.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "macros/CPlaceholderTokens.h"
#include "macros/PromptSyntax.h"
#include "text/DisplayWidth.h"
#include "text/TextOps.h"

namespace arglist {

namespace {

const char kArgumentSeparator[] = "  : ";
const char kArgumentPromptSuffix[] = "_ARGUMENT";
const std::string kTag = kArgumentTag;

// The length of the text as the context counts it: bytes, or display columns.
std::ptrdiff_t Measured(std::string_view text, const layout::Context& context) {
    if (layout::CountsApart(text, context)) return text::DisplayWidth(text).value;
    return static_cast<std::ptrdiff_t>(text.size());
}

// A line that holds the tag: where, and the room from the tag to its line
// feed, as the context counts it; a line with no line feed after the tag has
// no right border.
struct TagLine {
    std::size_t column;
    bool bordered;
    std::ptrdiff_t room;
};

TagLine TagLineOf(const std::string& line, std::size_t column, const layout::Context& context) {
    const bool bordered = !line.empty() && line.back() == '\n';
    const std::string_view fromTag = std::string_view(line).substr(column, line.size() - 1 - column);
    return TagLine{column, bordered, bordered ? Measured(fromTag, context) : -1};
}

// The list on a line with a right border, as one run of the line pass lays
// it: every entry filled with spaces to the room less five, one a line (the
// line feed that ends each entry in the list text is the piece's separator).
void LayBordered(const std::string& line, const TagLine& tag, const std::vector<std::string>& entries,
                 std::vector<std::string>& out, const layout::Context& context) {
    const std::ptrdiff_t width = std::max<std::ptrdiff_t>(tag.room - layout::kRightMargin, 0);
    std::string list;
    for (const std::string& entry : entries) {
        list += entry;
        list.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(width - Measured(entry, context), 0)),
                    ' ');
        list += '\n';
    }
    std::vector<std::string> laid = {line};
    layout::ReplaceInLines(kTag, laid, list, 1, context);
    for (std::string& one : laid) out.push_back(std::move(one));
}

// The list on the last line, which has no right border: one entry a line,
// indented to the tag's column under the line's first three characters.
void LayBorderless(const std::string& line, const TagLine& tag, const std::vector<std::string>& entries,
                   std::vector<std::string>& out, const layout::Context& context) {
    std::size_t kept = std::min<std::size_t>(tag.column, layout::kKeptPrefix);
    if (layout::CountsApart(line, context)) {
        kept = 0;
        for (int characters = 0; characters < layout::kKeptPrefix && kept < tag.column; ++characters) {
            text::ColumnCount columns;
            kept += text::CharacterAt(line, kept, columns);
        }
        kept = std::min(kept, tag.column);
    }
    std::string indent = line.substr(0, kept);
    const std::ptrdiff_t column = Measured(std::string_view(line).substr(0, tag.column), context);
    indent.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(column - Measured(indent, context), 0)),
                  ' ');
    std::string laid;
    layout::ReplacePlain(line, kTag, entries.front(), laid, context);
    // Each entry on a line of its own, with the template's line end.
    const std::string lineEnd = context.lineEnd != nullptr ? context.lineEnd : layout::LineEndOf(line);
    for (std::size_t k = 1; k < entries.size(); ++k) laid += lineEnd + indent + entries[k];
    out.push_back(std::move(laid));
}

}  // namespace

std::string ArgumentEntry(const std::string& argument) {
    return argument + kArgumentSeparator + prompts::TokenFor(PromptTextFor(argument));
}

std::string PromptTextFor(const std::string& argument) { return argument + kArgumentPromptSuffix; }

ArgumentLines LayArgumentLines(const std::string& templateText, const std::vector<std::string>& arguments,
                               const std::vector<const std::string*>& reserved,
                               const std::vector<std::string>& macroNames, const layout::Context& context) {
    ArgumentLines result;
    if (templateText.find(kTag) == std::string::npos) {
        result.text = templateText;
        return result;
    }
    if (arguments.empty()) {
        result.text = layout::ReplacePadded(templateText, kTag, kNoArguments, context);
        return result;
    }

    std::vector<std::string> lines = layout::SplitLines(templateText);
    std::ptrdiff_t narrowest = std::numeric_limits<std::ptrdiff_t>::max();
    bool borderless = false;
    for (const std::string& line : lines) {
        const std::size_t column = line.find(kTag);
        if (column == std::string::npos) continue;
        const TagLine tag = TagLineOf(line, column, context);
        if (tag.bordered) narrowest = std::min(narrowest, tag.room);
        borderless = borderless || !tag.bordered;
    }

    // Each argument's entry for bordered and for borderless lines.
    const CPlaceholderTokens tokens(reserved, macroNames);
    std::map<std::pair<std::string, bool>, std::string> placeholderOf;  // by prompt text and border
    auto placeholder = [&](const std::string& argument, bool bordered) {
        const auto key = std::make_pair(PromptTextFor(argument), bordered);
        const auto found = placeholderOf.find(key);
        if (found != placeholderOf.end()) return found->second;
        const std::string token = tokens.Token(placeholderOf.size());
        result.labelledPrompts.Add(
            token, CLabelledPrompts::Prompt{key.first, argument + kArgumentSeparator, bordered});
        placeholderOf.emplace(key, token);
        return token;
    };
    std::vector<std::string> borderedEntries, borderlessEntries;
    for (const std::string& argument : arguments) {
        std::string entry = ArgumentEntry(argument);
        const bool fits = !borderless && argument.find('$') == std::string::npos &&
                          Measured(entry, context) + layout::kRightMargin <= narrowest;
        if (fits || !tokens.CanMake()) {
            borderlessEntries.push_back(entry);
            borderedEntries.push_back(std::move(entry));
            continue;
        }
        if (narrowest != std::numeric_limits<std::ptrdiff_t>::max())
            borderedEntries.push_back(placeholder(argument, true));
        if (borderless) borderlessEntries.push_back(placeholder(argument, false));
    }

    std::vector<std::string> laid;
    laid.reserve(lines.size() + 2 * arguments.size() + 2);
    for (std::string& line : lines) {
        const std::size_t column = line.find(kTag);
        if (column == std::string::npos) {
            laid.push_back(std::move(line));
            continue;
        }
        const TagLine tag = TagLineOf(line, column, context);
        if (tag.bordered) {
            LayBordered(line, tag, borderedEntries, laid, context);
        } else {
            LayBorderless(line, tag, borderlessEntries, laid, context);
        }
    }
    result.text = layout::JoinLines(laid, context);
    return result;
}

std::string WithEntriesWrittenOut(const ArgumentLines& lines, const layout::Context& context) {
    std::string text = lines.text;
    std::string out;
    for (const auto& [placeholder, prompt] : lines.labelledPrompts.All()) {
        const std::string& token = placeholder;  // a lambda cannot take a structured binding
        std::string promptText = prompt.promptText;
        promptText.erase(std::remove(promptText.begin(), promptText.end(), '$'), promptText.end());
        const std::string entry = prompt.label + prompts::TokenFor(promptText);
        layout::LayIntoLines(
            text, token,
            [&](std::vector<std::vector<std::string>>& groups) {
                for (std::vector<std::string>& group : groups)
                    for (std::string& line : group)
                        line = layout::ReplaceUpToMargin(line, token, entry, context);
            },
            out, context);
        text.swap(out);
    }
    return text;
}

}  // namespace arglist
