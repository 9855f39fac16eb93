/*
 * Makes a unified diff in stages: both texts are split into lines, their equal start and end are
 * set aside, dtl finds the edits between, and the result is cut into hunks. The list of edits
 * joins the stages. It has one entry for each common, deleted or added line, holds no text, and
 * leads back to the lines by counting how many of each side came before.
 */
#include "cli/CUnifiedDiff.h"

#include <algorithm>

#include "dtl.hpp"

namespace {

constexpr std::size_t kContext = 3;

enum class Edit : char { Common = ' ', Delete = '-', Add = '+' };

std::string Range(std::size_t start, std::size_t count) {
    // A hunk without lines of one side names the line after which it stands.
    return std::to_string(count == 0 ? start - 1 : start) + "," + std::to_string(count);
}

}  // namespace

// A line feed at the very end opens no further line: two ended lines give two entries, and without
// the last feed the same two entries with lastEnded false. An empty text gives no lines, and
// lastEnded stays true.
CUnifiedDiff::Lines CUnifiedDiff::LinesOf(const std::string& text) {
    Lines lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t feed = text.find('\n', begin);
        if (feed == std::string::npos) {
            lines.lines.push_back(text.substr(begin));
            lines.lastEnded = false;
            break;
        }
        lines.lines.push_back(text.substr(begin, feed - begin));
        begin = feed + 1;
    }
    return lines;
}

std::string CUnifiedDiff::Of(const std::string& path, const std::string& before, const std::string& after) {
    if (before == after) return std::string();
    const Lines old = LinesOf(before), now = LinesOf(after);
    // A last line that lost or gained its line end differs.
    const auto same = [&](std::size_t i, std::size_t j) {
        const bool oldLast = i + 1 == old.lines.size(), nowLast = j + 1 == now.lines.size();
        const bool oldEnded = !oldLast || old.lastEnded, nowEnded = !nowLast || now.lastEnded;
        return old.lines[i] == now.lines[j] && oldEnded == nowEnded;
    };
    std::size_t prefix = 0;
    while (prefix < old.lines.size() && prefix < now.lines.size() && same(prefix, prefix)) ++prefix;
    std::size_t suffix = 0;
    // The prefix is taken off both sizes so that no line is counted at both ends. When one line
    // "a" becomes two, the prefix takes the single old line and the suffix must stay 0.
    while (suffix < old.lines.size() - prefix && suffix < now.lines.size() - prefix &&
           same(old.lines.size() - 1 - suffix, now.lines.size() - 1 - suffix))
        ++suffix;

    // The edits of the whole text: the shared lines, dtl's script between them, the shared lines.
    std::vector<Edit> edits(prefix, Edit::Common);
    const std::vector<std::string> a(old.lines.begin() + static_cast<std::ptrdiff_t>(prefix),
                                     old.lines.end() - static_cast<std::ptrdiff_t>(suffix));
    const std::vector<std::string> b(now.lines.begin() + static_cast<std::ptrdiff_t>(prefix),
                                     now.lines.end() - static_cast<std::ptrdiff_t>(suffix));
    dtl::Diff<std::string> diff(a, b);
    // Has to be set before compose, which works out the script.
    diff.onHuge();
    diff.compose();
    for (const auto& element : diff.getSes().getSequence()) {
        switch (element.second.type) {
            case dtl::SES_ADD: edits.push_back(Edit::Add); break;
            case dtl::SES_DELETE: edits.push_back(Edit::Delete); break;
            default: edits.push_back(Edit::Common); break;
        }
    }
    // Deletions first within a run of changes, as diff writes them.
    for (std::size_t i = prefix; i < edits.size();) {
        std::size_t end = i;
        while (end < edits.size() && edits[end] != Edit::Common) ++end;
        // The partition is stable, so deletions keep their order among themselves, as do
        // additions. Each edit therefore still counts to its own line on its side.
        std::stable_partition(edits.begin() + static_cast<std::ptrdiff_t>(i),
                              edits.begin() + static_cast<std::ptrdiff_t>(end),
                              [](Edit e) { return e == Edit::Delete; });
        i = end == i ? i + 1 : end;
    }
    edits.insert(edits.end(), suffix, Edit::Common);

    std::string out = "--- " + path + "\n+++ " + path + "\n";
    // Each hunk: the changes that lie within twice the context of each other, with their context.
    std::vector<std::size_t> oldAt(edits.size() + 1), nowAt(edits.size() + 1);
    // oldAt[k] and nowAt[k] are the numbers of old and new lines before edit k, which makes them
    // its indexes from 0. The extra entry at the end is needed for a hunk that reaches the end of
    // the text.
    for (std::size_t k = 0; k < edits.size(); ++k) {
        oldAt[k + 1] = oldAt[k] + (edits[k] != Edit::Add ? 1 : 0);
        nowAt[k + 1] = nowAt[k] + (edits[k] != Edit::Delete ? 1 : 0);
    }
    for (std::size_t k = 0; k < edits.size();) {
        if (edits[k] == Edit::Common) {
            ++k;
            continue;
        }
        const std::size_t first = k >= kContext ? k - kContext : 0;
        std::size_t last = k;  // one past the last change of the hunk
        // For a common line, j - last + 1 is the length of the common run so far. With a context
        // of 3, a change at 10 sets last to 11; six common lines, 11 to 16, keep the hunk open for
        // a change at 17, while a seventh closes it. Hunks thus cannot overlap.
        for (std::size_t j = k; j < edits.size(); ++j) {
            if (edits[j] != Edit::Common) {
                last = j + 1;
            } else if (j - last + 1 > 2 * kContext) {
                break;
            }
        }
        const std::size_t end = std::min(edits.size(), last + kContext);
        out += "@@ -" + Range(oldAt[first] + 1, oldAt[end] - oldAt[first]) + " +" +
               Range(nowAt[first] + 1, nowAt[end] - nowAt[first]) + " @@\n";
        for (std::size_t j = first; j < end; ++j) {
            const bool fromOld = edits[j] != Edit::Add;
            const Lines& side = fromOld ? old : now;
            // Common lines are printed from the old text; they are equal in both, line end
            // included.
            const std::size_t index = fromOld ? oldAt[j] : nowAt[j];
            out += static_cast<char>(edits[j]) + side.lines[index] + "\n";
            if (index + 1 == side.lines.size() && !side.lastEnded) out += "\\ No newline at end of file\n";
        }
        k = end;
    }
    return out;
}
