#include "cli/NativeFile.h"

bool ReadAll(NativeFile file, std::size_t sizeHint, std::size_t limit, std::string& bytes, bool& tooLarge) {
    tooLarge = false;
    std::string content;
    // One byte more than expected, so that the end is seen without growing.
    content.resize(sizeHint < limit ? sizeHint + 1 : limit + 1);
    std::size_t done = 0;
    for (;;) {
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
