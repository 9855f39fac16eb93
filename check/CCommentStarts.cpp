/*
 * Narrows a text to the lines where a comment could begin. The constructor reduces each usable
 * template to a literal key and files its index under the key's first byte, or in a list of its
 * own when the key is empty. The search then steps from line start to line start, picks candidates
 * by one byte and confirms them by comparing the whole key.
 */
#include "check/CCommentStarts.h"

#include <cstring>

#include "comments/CCommentFinder.h"
#include "templates/CTemplateFile.h"
#include "templates/CTemplateText.h"

std::string CCommentStarts::KeyOf(const std::string& body) {
    // A comment begins with the template's first line that is a line of it.
    const CTemplateText read(body);
    const std::string& templateText = read.Text();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t feed = templateText.find('\n', begin);
        const std::size_t end = feed == std::string::npos ? templateText.size() : feed;
        // On a blank line the search stops at the line feed itself, which equals end, so the line
        // is passed over. The last line is taken even when blank, which gives an empty key and
        // ends the loop.
        if (templateText.find_first_not_of(" \t\r", begin) < end || feed == std::string::npos) {
            std::string key = templateText.substr(begin, end - begin);
            const std::size_t macro = key.find('$');
            if (macro != std::string::npos) key.resize(macro);
            // Trimming must follow the cut at the macro: "// $X$" is cut to "// " and only then
            // becomes "//".
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t' || key.back() == '\r'))
                key.pop_back();
            return key;
        }
        begin = feed + 1;
    }
}

CCommentStarts::CCommentStarts(const std::vector<CommentTemplate>& templates) : m_byFirst(256) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const std::string& text = templates[i].text;
        // The store's message for a section without its end is no comment.
        const bool used = !text.empty() && text != CTemplateFile::kNotFound;
        // An unused template still gets an entry, which keeps m_keys parallel to the templates. It
        // enters neither index list, so its empty key matches nothing.
        m_keys.push_back(used ? KeyOf(text) : std::string());
        if (!used) continue;
        if (m_keys[i].empty()) {
            m_anyLine.push_back(i);
        } else {
            m_byFirst[static_cast<unsigned char>(m_keys[i][0])].push_back(i);
        }
    }
}

std::vector<CCommentStarts::Start> CCommentStarts::Find(const std::string& text) const {
    std::vector<Start> starts;
    const char* const data = text.data();
    const std::size_t size = text.size();
    // A byte order mark stays in front of the first line's comment.
    for (std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; at < size;) {
        const std::vector<std::size_t>& keyed = m_byFirst[static_cast<unsigned char>(data[at])];
        if (!keyed.empty() || !m_anyLine.empty()) {
            Start start{at, {}};
            // In the templates' order, as the finder tries them.
            std::size_t k = 0, a = 0;
            while (k < keyed.size() || a < m_anyLine.size()) {
                const bool takeKeyed = a == m_anyLine.size() || (k < keyed.size() && keyed[k] < m_anyLine[a]);
                const std::size_t t = takeKeyed ? keyed[k++] : m_anyLine[a++];
                const std::string& key = m_keys[t];
                if (key.size() <= size - at && std::memcmp(data + at, key.data(), key.size()) == 0)
                    start.templates.push_back(t);
            }
            if (!start.templates.empty()) starts.push_back(std::move(start));
        }
        const void* feed = std::memchr(data + at, '\n', size - at);
        if (!feed) break;
        at = static_cast<std::size_t>(static_cast<const char*>(feed) - data) + 1;
    }
    return starts;
}
