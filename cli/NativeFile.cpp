#include "cli/NativeFile.h"

bool ReadAll(NativeFile file, std::size_t sizeHint, std::size_t limit, std::string& bytes, bool& tooLarge) {
    tooLarge = false;
    std::string content;
    content.resize(sizeHint == 0 ? 65536 : sizeHint < limit ? sizeHint : limit + 1);
    std::size_t done = 0;
    for (;;) {
        // A file that has its size is read whole: one that grew meanwhile is
        // for the caller to find out, as --in-place does.
        if (sizeHint > 0 && done == sizeHint) break;
        if (done == content.size()) {
            if (content.size() > limit) {
                tooLarge = true;
                return false;
            }
            const std::size_t grown = content.size() + content.size() / 2 + 65536;
            content.resize(grown > limit + 1 ? limit + 1 : grown);
        }
        const long long n = ReadSome(file, &content[done], content.size() - done);
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    content.resize(done);
    bytes.swap(content);
    return true;
}
