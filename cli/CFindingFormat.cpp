/*
 * Turns one finding into one line of output, as plain text or as a JSON object. The plain form
 * passes the path and the message through terminaltext::Shown. The JSON form is put together by
 * hand, with JsonString doing the quoting and escaping of its texts, while a missing optional or
 * an empty name becomes null.
 */
#include "cli/CFindingFormat.h"

#include <cstdio>

#include "cli/TerminalText.h"
#include "text/DisplayWidth.h"

namespace {

std::string Hex4(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", value & 0xFFFFu);
    return buffer;
}

// Only a missing value is null here: an optional that holds an empty text gives "", unlike
// JsonNameOrNull.
std::string JsonOptional(const std::optional<std::string>& text) {
    return text ? CFindingFormat::JsonString(*text) : std::string("null");
}

std::string JsonNameOrNull(const std::string& text) {
    return text.empty() ? std::string("null") : CFindingFormat::JsonString(text);
}

}  // namespace

std::string CFindingFormat::Gnu(const std::string& path, const Finding& finding) {
    return terminaltext::Shown(path) + ":" + std::to_string(finding.line) + ": " +
           terminaltext::Shown(finding.message) + "\n";
}

std::string CFindingFormat::Json(const std::string& path, const Finding& finding) {
    std::string differs;
    for (const Difference& d : finding.differences) {
        if (!differs.empty()) differs += ", ";
        differs += "{\"what\": " + JsonString(d.what) + ", \"name\": " + JsonNameOrNull(d.name) +
                   ", \"comment\": " + JsonOptional(d.comment) + ", \"now\": " + JsonOptional(d.now) + "}";
    }
    return "{\"file\": " + JsonString(path) + ", \"line\": " + std::to_string(finding.line) +
           ", \"end_line\": " + std::to_string(finding.endLine) + ", \"kind\": " + JsonString(finding.kind) +
           ", \"template\": " + JsonNameOrNull(finding.templateName) +
           ", \"function\": " + JsonNameOrNull(finding.function) + ", \"differs\": [" + differs +
           "], \"message\": " + JsonString(finding.message) + "}\n";
}

std::string CFindingFormat::JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            text::ColumnCount columns;
            const std::size_t bytes = text::CharacterAt(text, at, columns);
            if (bytes > 1) {
                json.append(text, at, bytes);
            } else {
                json += "\\u" + Hex4(0xDC00u | c);
            }
            // Moves on by at least one byte, so that a count of zero cannot keep the loop in
            // place.
            at += bytes > 0 ? bytes : 1;
            continue;
        }
        switch (c) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\r': json += "\\r"; break;
            case '\t': json += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    json += "\\u" + Hex4(c);
                } else {
                    json += static_cast<char>(c);
                }
        }
        ++at;
    }
    return json + "\"";
}
