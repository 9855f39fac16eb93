// The least a program that writes a template's comment can do: read the file
// whole, look for every "$" in it with memchr, and write it out. What
// bench/paired-file.sh holds tavelin's whole process against, beside sed.
//   read_scan_write FILE > OUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_scan_write FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return 1;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::read(fd, &bytes[done], bytes.size() - done);
        if (got <= 0) return 1;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    std::size_t dollars = 0;
    for (const char* at = bytes.data();
         (at = static_cast<const char*>(std::memchr(at, '$', bytes.size() - (at - bytes.data())))) != nullptr;
         ++at)
        ++dollars;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(1, bytes.data() + done, bytes.size() - done);
        if (put <= 0) return 1;
        done += static_cast<std::size_t>(put);
    }
    return dollars == static_cast<std::size_t>(-1);
}
