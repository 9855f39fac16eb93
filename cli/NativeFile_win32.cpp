#include "cli/NativeFile.h"

bool WriteAll(NativeFile file, const std::string& bytes) {
    DWORD done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size()) - done, &written,
                         nullptr) ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}
