/*
 * Rewrites or drops the control bytes of a text. Escaped makes its own replacements first and
 * hands the result to Shown, while WithoutControls shares the same two tests but keeps nothing of
 * what they match. A C1 control takes two bytes, so both index loops step over its second byte
 * themselves.
 */
#include "cli/TerminalText.h"

namespace terminaltext {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
bool IsUtf8C1At(const std::string& text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

void AppendHex(std::string& out, unsigned char c) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

}  // namespace

std::string Shown(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Tested before IsControl, which also matches 0x1B and would give \x1b.
        if (c == 0x1B) {
            shown += "\\e";
        } else if (IsControl(c)) {
            AppendHex(shown, c);
        } else if (IsUtf8C1At(text, i)) {
            AppendHex(shown, c);
            AppendHex(shown, static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    // Shown leaves backslashes alone, so a backslash and LF, by now \\\n, are not escaped twice.
    return Shown(escaped);
}

std::string WithoutControls(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsControl(static_cast<unsigned char>(text[i]))) continue;
        if (IsUtf8C1At(text, i)) {
            ++i;
            continue;
        }
        kept += text[i];
    }
    return kept;
}

}  // namespace terminaltext
